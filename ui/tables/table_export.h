#pragma once
// How a table leaves the dialog: TAB-separated clipboard text or CSV export bytes, from the shown texts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

using CellGrid = std::vector<std::vector<std::u16string>>;

// The clipboard: one line per row, every cell followed by TAB, the last by LF.
// A row without cells adds nothing; there is no header line. Cells are taken
// whole, whatever their length.
//
// The CSV export: UTF-8 with a byte-order mark, the title line, then one line
// per row, cells separated by ';', every line ended by CR LF. Every line has as
// many cells as there are titles (missing cells are empty). A cell holding ';',
// '"', CR or LF is put in double quotes with each '"' doubled; titles are
// written unchanged.
//
// Both are written a line at a time, as the caller reads the list.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
void appendClipboardLine(std::u16string& out, const std::vector<std::u16string>& cells);

// For a spreadsheet in Polish settings, "Kopiuj z nagłówkami": a shown cell as
// such a sheet reads it as a number. Money ("-1 234,50 zł", "12,00 EUR", or
// without a unit) becomes the plain number with its comma, no digit groups and
// no unit ("-1234,50"); a percentage ("+7.34%") takes the comma ("7,34%"). Any
// other text (symbols, dates, "—") stays as it is.
std::u16string spreadsheetCellText(std::u16string_view shown);

// The clipboard line of those cells (see appendClipboardLine).
void appendSpreadsheetLine(std::u16string& out, const std::vector<std::u16string>& cells);

void appendCsvTitleLine(std::string& out, const std::vector<std::u16string>& titles);
// Writes exactly `columnCount` cells, quoted where needed.
void appendCsvRowLine(std::string& out, const std::vector<std::u16string>& cells,
                      std::size_t columnCount);
