// Which open positions the table shows, in their base order.
#include "ui/open_position_sort.h"

#include <algorithm>

#include "analysis/cash_types.h"

namespace {

// Picks the positions whose symbol passes the filter and puts copies of them in the base order
// that the row builder and the column sort start from. The order is by symbol, then by opening
// year, month and day.
int compareIntegers(std::int32_t a, std::int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

int compareOpenDates(const OpenPosition& a, const OpenPosition& b) {
  if (const int c = compareIntegers(a.year, b.year); c != 0) return c;
  if (const int c = compareIntegers(a.month, b.month); c != 0) return c;
  return compareIntegers(a.day, b.day);
}

}  // namespace

std::vector<OpenPosition> shownOpenPositions(const std::vector<OpenPosition>& positions,
                                             std::u16string_view symbolFilter) {
  std::vector<OpenPosition> shown;
  for (const OpenPosition& p : positions) {
    if (symbolFilter.empty() || containsNoCase(p.symbol, symbolFilter)) shown.push_back(p);
  }
  // Stable, so positions with equal symbol and date keep the statement's order.
  std::stable_sort(shown.begin(), shown.end(), [](const OpenPosition& a, const OpenPosition& b) {
    const int bySymbol = compareTexts(a.symbol, b.symbol);
    return bySymbol != 0 ? bySymbol < 0 : compareOpenDates(a, b) < 0;
  });
  return shown;
}
