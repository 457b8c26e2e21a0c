// The filter, base order, column comparisons and shown order of the open positions.
#include "ui/open_position_sort.h"

#include <algorithm>
#include <numeric>

#include "analysis/cash_types.h"
#include "ui/open_position_cells.h"

namespace {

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
  std::stable_sort(shown.begin(), shown.end(), [](const OpenPosition& a, const OpenPosition& b) {
    const int bySymbol = compareTexts(a.symbol, b.symbol);
    return bySymbol != 0 ? bySymbol < 0 : compareOpenDates(a, b) < 0;
  });
  return shown;
}

int compareOpenPositions(const OpenPosition& a, const OpenPosition& b, std::int32_t column) {
  switch (column) {
    case 0: return compareTexts(a.symbol, b.symbol);
    case 1: return compareTexts(a.type, b.type);
    case 2: return compareNumbers(a.volume, b.volume);
    case 3: return compareOpenDates(a, b);
    case 4: return compareNumbers(a.openPrice, b.openPrice);
    case 5: return compareNumbers(a.marketPrice, b.marketPrice);
    case 6: return compareNumbers(a.purchaseValue, b.purchaseValue);
    case 7: return compareNumbers(marketValue(a), marketValue(b));
    case 8: return compareNumbers(a.commission, b.commission);
    case 9: return compareNumbers(a.swap, b.swap);
    case 10: return compareNumbers(a.grossPnl, b.grossPnl);
    default: return 0;
  }
}

SortState clickOpenPositionColumn(SortState state, std::int32_t column) {
  if (column == state.column) return {column, !state.ascending};
  return {column, true};
}

// An account holds a few positions per holding, not the history's hundreds
// of thousands of rows, so the records are compared directly.
std::vector<std::size_t> openPositionOrder(const std::vector<OpenPosition>& positions,
                                           SortState state) {
  std::vector<std::size_t> order(positions.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = compareOpenPositions(positions[a], positions[b], state.column);
    return state.ascending ? c < 0 : c > 0;
  });
  return order;
}
