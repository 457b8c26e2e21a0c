// Clipboard text and CSV export bytes from the cell texts of a table.
#include "ui/tables/table_export.h"

#include "text/csv_field.h"
#include "text/unicode.h"

namespace {

// Quoted as the console report quotes its texts, so that a line break, a
// separator or a quote inside a cell never splits its row.
void appendCsvCell(std::string& out, std::u16string_view cell) {
  if (!csvFieldNeedsQuotes(cell)) {
    out += wideToUtf8(cell);
    return;
  }
  out += wideToUtf8(csvTextField(cell));
}

}  // namespace

void appendClipboardLine(std::u16string& out, const std::vector<std::u16string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out += cells[i];
    out.push_back(i + 1 < cells.size() ? u'\t' : u'\n');
  }
}

void appendCsvTitleLine(std::string& out, const std::vector<std::u16string>& titles) {
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (i > 0) out.push_back(';');
    out += wideToUtf8(titles[i]);
  }
  out += "\r\n";
}

void appendCsvRowLine(std::string& out, const std::vector<std::u16string>& cells,
                      std::size_t columnCount) {
  for (std::size_t i = 0; i < columnCount; ++i) {
    if (i > 0) out.push_back(';');
    if (i < cells.size()) appendCsvCell(out, cells[i]);
  }
  out += "\r\n";
}
