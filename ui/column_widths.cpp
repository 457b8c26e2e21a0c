// Auto-size widths from the widest text of each column, with few text measurements.
#include "ui/column_widths.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The digit that measures widest; digits share one advance in most fonts, and
// where they do not, writing every digit as the widest one gives an upper bound.
char16_t widestDigit(const TextMeasure& measure) {
  char16_t widest = u'0';
  int widestWidth = measure.textWidth(std::u16string_view(&widest, 1));
  for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
    const int width = measure.textWidth(std::u16string_view(&digit, 1));
    if (width > widestWidth) {
      widest = digit;
      widestWidth = width;
    }
  }
  return widest;
}

// Every digit replaced by `digit`: texts of one shape measure the same.
void shapeOf(std::u16string_view text, char16_t digit, std::u16string& shape) {
  shape.assign(text);
  for (char16_t& c : shape) {
    if (isDigit(c)) c = digit;
  }
}

int widestCell(const TableRows& rows, std::size_t column, char16_t digit,
               const TextMeasure& measure) {
  std::unordered_set<std::u16string> measured;
  std::u16string shape;
  int widest = 0;
  bool any = false;
  const std::size_t count = storedRowCount(rows);
  for (std::size_t row = 0; row < count; ++row) {
    shapeOf(storedCellText(rows, row, column), digit, shape);
    if (!measured.insert(shape).second) continue;
    const int width = measure.textWidth(shape);
    widest = any ? std::max(widest, width) : width;
    any = true;
  }
  return any ? widest + measure.cellPadding : 0;
}

}  // namespace

std::vector<int> autoSizeWidths(std::span<const ColumnSpec> columns, const TableRows& rows,
                                const TextMeasure& measure) {
  std::vector<int> widths;
  widths.reserve(columns.size());
  if (!measure.textWidth) {
    for (const ColumnSpec& column : columns) widths.push_back(column.width);
    return widths;
  }
  const char16_t digit = widestDigit(measure);
  for (std::size_t column = 0; column < columns.size(); ++column) {
    const int title = measure.textWidth(columns[column].title) + measure.titlePadding;
    widths.push_back(std::max(title, widestCell(rows, column, digit, measure)));
  }
  return widths;
}

std::optional<int> fillerColumnWidth(std::span<const int> otherWidths, int clientWidth) {
  long long sum = 0;
  for (const int width : otherWidths) sum += width;
  if (clientWidth > sum) return static_cast<int>(clientWidth - sum);
  return std::nullopt;
}
