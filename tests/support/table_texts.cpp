// Clipboard text and CSV export bytes of a whole table, line by line.
#include "support/table_texts.h"

std::u16string clipboardText(const CellGrid& rows) {
  std::u16string text;
  for (const std::vector<std::u16string>& row : rows) appendClipboardLine(text, row);
  return text;
}

std::string csvExportBytes(const std::vector<std::u16string>& titles, const CellGrid& rows) {
  std::string bytes(kUtf8ByteOrderMark);
  appendCsvTitleLine(bytes, titles);
  for (const std::vector<std::u16string>& row : rows) appendCsvRowLine(bytes, row, titles.size());
  return bytes;
}
