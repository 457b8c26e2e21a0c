// Three-way comparisons by column, the column-click rule and the stable shown order.
#include "ui/sort_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Sorts rows without moving them: stableOrder returns indices into the caller's vector, arranged
// by a function that compares two records by a column and answers -1, 0 or 1. compareSymbols,
// compareTrades and compareCashOps pick the field for the column, and the click functions work out
// the next SortState from a header click. An unknown column makes all rows equal, so they keep the
// order they came in.
int compareIntegers(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// The first part that differs decides, so 2023-12-31 comes before 2024-01-01 without a look at
// month or day.
template <typename Record>
int compareDates(const Record& a, const Record& b) {
  if (const int c = compareIntegers(a.year, b.year); c != 0) return c;
  if (const int c = compareIntegers(a.month, b.month); c != 0) return c;
  return compareIntegers(a.day, b.day);
}

// From {2, true} a click on column 2 gives {2, false}, and a click on column 3 gives {3, true}.
SortState clickStartingAscending(SortState state, std::int32_t column) {
  if (column == state.column) return {column, !state.ascending};
  return {column, true};
}

// A stable sort of the list's indices; a descending sort does not reverse equal rows.
template <typename Record, typename Compare>
std::vector<std::size_t> stableOrder(const std::vector<Record>& records, SortState state,
                                     Compare compare) {
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const std::int32_t column = state.column;
  if (state.ascending) {
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return compare(records[a], records[b], column) < 0;
    });
  } else {
    // For the values 5, 7, 5 the ascending order is 0, 2, 1 and the descending one 1, 0, 2: rows 0
    // and 2 stay in sequence both ways.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return compare(records[a], records[b], column) > 0;
    });
  }
  return order;
}

}  // namespace

int compareNumbers(double a, double b) {
  const bool aNan = std::isnan(a);
  const bool bNan = std::isnan(b);
  // NaN counts as greater than every number and equal to another NaN. Plain < and > would call it
  // equal to every number, which breaks the strict weak ordering std::stable_sort requires. NaN
  // rows come last ascending and first descending.
  if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? 1 : -1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

int compareTexts(std::u16string_view a, std::u16string_view b) {
  // char16_t is unsigned, so the standard comparison is by unsigned code unit.
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareSymbols(const SymbolSummary& a, const SymbolSummary& b, std::int32_t column) {
  switch (column) {
    case 0: return compareTexts(a.symbol, b.symbol);
    case 1: return compareIntegers(a.trades, b.trades);
    case 2: return compareNumbers(a.gross, b.gross);
    case 3: return compareNumbers(a.commission, b.commission);
    case 4: return compareNumbers(a.swap, b.swap);
    case 5: return compareNumbers(a.net, b.net);
    case 6: return compareNumbers(a.dividends, b.dividends);
    // Totals are ranked by size without their sign, so -500 counts as greater than 300.
    case 7: return compareNumbers(std::fabs(a.total), std::fabs(b.total));
    default: return 0;
  }
}

int compareTrades(const ClosedPosition& a, const ClosedPosition& b, std::int32_t column) {
  switch (column) {
    case 0: return compareDates(a, b);
    case 1: return compareTexts(a.symbol, b.symbol);
    case 2: return compareTexts(a.type, b.type);
    case 3: return compareNumbers(a.grossPnl, b.grossPnl);
    case 4: return compareNumbers(a.commission, b.commission);
    case 5: return compareNumbers(a.swap, b.swap);
    case 6: return compareNumbers(a.netPnl, b.netPnl);
    default: return 0;
  }
}

int compareCashOps(const CashOperation& a, const CashOperation& b, std::int32_t column) {
  switch (column) {
    case 0: return compareDates(a, b);
    case 1: return compareTexts(a.type, b.type);
    case 2: return compareTexts(a.symbol, b.symbol);
    case 3: return compareNumbers(a.amount, b.amount);
    default: return 0;
  }
}

// Column 0, the symbol, starts ascending; the number columns start descending, so a first click
// puts larger values above smaller ones. Another click on the same column flips the direction.
SortState clickSymbolColumn(SortState state, std::int32_t column) {
  if (column == state.column) return {column, !state.ascending};
  return {column, column == 0};
}

SortState clickTradeColumn(SortState state, std::int32_t column) {
  return clickStartingAscending(state, column);
}

SortState clickCashColumn(SortState state, std::int32_t column) {
  return clickStartingAscending(state, column);
}

std::vector<std::size_t> symbolOrder(const std::vector<SymbolSummary>& symbols, SortState state) {
  return stableOrder(symbols, state, compareSymbols);
}

std::vector<std::size_t> tradeOrder(const std::vector<ClosedPosition>& trades, SortState state) {
  return stableOrder(trades, state, compareTrades);
}

std::vector<std::size_t> cashOrder(const std::vector<CashOperation>& cashOps, SortState state) {
  return stableOrder(cashOps, state, compareCashOps);
}
