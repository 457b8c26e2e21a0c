#pragma once
// Reading one cell of a sheet row by column, and finding a row by a cell's text.
#include <cstddef>
#include <string>
#include <string_view>

#include "xlsx/workbook.h"

// Null for a column that is missing (-1) or beyond the row's cells.
const Cell* cellAt(const SheetRow& row, int column);

// The cell's text whatever its kind; empty when there is no cell.
std::u16string textAt(const SheetRow& row, int column);

// The cell's number (0 for a text or empty cell); 0 when there is no cell.
double numberAt(const SheetRow& row, int column);

// A date serial only from a numeric cell: dates written as text are not used.
bool numericSerialAt(const SheetRow& row, int column, double& serial);

// Index of the first row holding a cell with exactly this text, or -1.
std::ptrdiff_t findRowWithText(const SheetTable& table, std::u16string_view text);

// The header of a sheet of positions (closed or open, which share their first
// columns) is the row naming "Position", else the one naming "Gross P/L".
inline constexpr std::u16string_view kPositionHeaderText = u"Position";
inline constexpr std::u16string_view kPositionFallbackHeaderText = u"Gross P/L";

// The index of that header row in a whole table; -1 when there is none.
std::ptrdiff_t findPositionHeaderRow(const SheetTable& table);
