// "Otwarte pozycje": its positions in their base order, what its cells work out, its rows.
#include "ui/open_position_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "analysis/cash_types.h"
#include "ui/money_text.h"
#include "ui/table_columns.h"

namespace {

// Takes open positions from the statement to finished table rows. The filter and base sort run
// first, and their result is what the row builder expects; it formats each cell, records the
// chosen sort as a separate order and appends the sums. Market value and plain number text are
// worked out here too, as helpers for the cells.
int compareIntegers(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compareOpenDates(const OpenPosition& a, const OpenPosition& b) {
  // The year decides before the month and the month before the day: 30.12.2023 comes before
  // 2.01.2024.
  if (const int c = compareIntegers(a.year, b.year); c != 0) return c;
  if (const int c = compareIntegers(a.month, b.month); c != 0) return c;
  return compareIntegers(a.day, b.day);
}

// Enough for every double in fixed notation (309 digits before the point, 324 after).
constexpr std::size_t kFixedBufferSize = 400;

struct OpenTotals {
  double purchaseValue = 0;
  double marketValue = 0;
  double commission = 0;
  double swap = 0;
  double grossPnl = 0;
};

// Adds the unrounded values, so the total can differ by a grosz from the sum of the amounts as
// displayed.
OpenTotals sumOpenPositions(const std::vector<OpenPosition>& positions) {
  OpenTotals totals;
  for (const OpenPosition& p : positions) {
    totals.purchaseValue += p.purchaseValue;
    totals.marketValue += marketValue(p);
    totals.commission += p.commission;
    totals.swap += p.swap;
    totals.grossPnl += p.grossPnl;
  }
  return totals;
}

void addTotalRow(TableRows& rows, const OpenTotals& totals, std::u16string_view currency) {
  beginRow(rows, RowKind::Emphasis);
  appendCell(rows, u"SUMA");
  // These blanks keep the five sums under their own columns, 6 to 10.
  for (int column = 1; column < 6; ++column) appendCell(rows, u"");
  appendCell(rows, moneyText(totals.purchaseValue, currency));
  appendCell(rows, moneyText(totals.marketValue, currency));
  appendCell(rows, moneyText(totals.commission, currency));
  appendCell(rows, moneyText(totals.swap, currency));
  appendCell(rows, moneyText(totals.grossPnl, currency));
}

}  // namespace

std::vector<OpenPosition> shownOpenPositions(const std::vector<OpenPosition>& positions,
                                             std::u16string_view symbolFilter) {
  std::vector<OpenPosition> shown;
  for (const OpenPosition& p : positions) {
    if (symbolFilter.empty() || containsNoCase(p.symbol, symbolFilter)) shown.push_back(p);
  }
  // A stable sort keeps the statement's order for positions that tie on symbol and date.
  std::stable_sort(shown.begin(), shown.end(), [](const OpenPosition& a, const OpenPosition& b) {
    const int bySymbol = compareTexts(a.symbol, b.symbol);
    return bySymbol != 0 ? bySymbol < 0 : compareOpenDates(a, b) < 0;
  });
  return shown;
}

double marketValue(const OpenPosition& p) { return p.volume * p.marketPrice; }

std::u16string plainNumberText(double value, int minDecimals) {
  // Negative zero compares equal to 0, so this assignment drops its sign, which would otherwise be
  // written as "-0".
  if (value == 0) value = 0;  // -0 to +0
  char buffer[kFixedBufferSize];
  // Without a precision argument to_chars writes the shortest digits that read back as the same
  // double.
  const auto result =
      std::to_chars(buffer, buffer + kFixedBufferSize, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return {};
  std::u16string text;
  int decimals = -1;  // -1: no point yet
  for (const char* c = buffer; c != result.ptr; ++c) {
    if (*c == '.') {
      text.push_back(u',');
      decimals = 0;
      continue;
    }
    text.push_back(static_cast<char16_t>(*c));
    if (decimals >= 0) ++decimals;
  }
  // Infinity and NaN come out as words, so they must not get a comma and zeros.
  if (!std::isfinite(value) || minDecimals <= 0) return text;
  // A whole number has no point yet: 253 with two decimals gets its comma here and becomes
  // "253,00" below, while 64.5 arrives with one decimal and gets one zero.
  if (decimals < 0) {
    text.push_back(u',');
    decimals = 0;
  }
  for (; decimals < minDecimals; ++decimals) text.push_back(u'0');
  return text;
}

TableRows buildOpenPositionRows(const std::vector<OpenPosition>& shown, SortState sort,
                                std::u16string_view currency) {
  const std::size_t columns = openPositionTable().columns.size();
  TableRows rows = makeTableRows(columns, shown.size() + 1);
  for (const OpenPosition& p : shown) {
    beginRow(rows, openPositionRowKind(p));
    for (std::size_t column = 0; column < columns; ++column) {
      appendCell(rows, openPositionCellText(p, column, currency));
    }
  }
  // Sorting leaves the cells where they are; the order must come from the same `shown` that the
  // rows were written from.
  rows.order = openPositionOrder(shown, sort);
  if (!shown.empty()) addTotalRow(rows, sumOpenPositions(shown), currency);
  return rows;
}
