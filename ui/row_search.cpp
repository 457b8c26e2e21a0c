// Finds a shown row of an owner-data table by the start of its first cell.
#include "ui/row_search.h"

#include <string>

namespace {

// Searches the first column for a text, ignoring the case of ASCII letters only, and returns the
// row's displayed position. Rows are tried one by one from the start row, optionally wrapping
// round.
char16_t foldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool matches(std::u16string_view cell, std::u16string_view text, bool whole) {
  // This length check keeps the loop's index inside the cell.
  if (cell.size() < text.size() || (whole && cell.size() != text.size())) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (foldAscii(cell[i]) != foldAscii(text[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::size_t> findRowByText(const Report& report, const SortedTable& rows,
                                         std::u16string_view text, std::size_t start, bool whole,
                                         bool wrap) {
  const std::size_t count = rowCount(rows);
  if (text.empty() || count == 0) return std::nullopt;
  const std::size_t first = start < count ? start : 0;
  // With 5 rows and start 3, wrapping tries 3, 4, 0, 1, 2; otherwise only 3 and 4.
  const std::size_t steps = wrap ? count : count - first;
  for (std::size_t step = 0; step < steps; ++step) {
    const std::size_t row = (first + step) % count;
    if (matches(cellText(report, rows, row, 0), text, whole)) return row;
  }
  return std::nullopt;
}
