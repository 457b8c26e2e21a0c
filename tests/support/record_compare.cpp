// The reference comparisons, column by column.
#include "support/record_compare.h"

#include <cmath>

#include "ui/tables/sort_order.h"

namespace {

// Ranks two rows of a table by one column number, with one switch per table that sends each field
// to a text, number, integer or date comparison. Integers are compared with < and > instead of
// being subtracted, since the difference of two 64-bit values can overflow.
int compareIntegers(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

template <typename Record>
int compareDates(const Record& a, const Record& b) {
  // The first differing part decides: 2023-12-31 against 2024-01-01 gives -1 from the year alone,
  // although its month and day are larger.
  if (const int c = compareIntegers(a.year, b.year); c != 0) return c;
  if (const int c = compareIntegers(a.month, b.month); c != 0) return c;
  return compareIntegers(a.day, b.day);
}

}  // namespace

int compareSymbols(const SymbolSummary& a, const SymbolSummary& b, std::int32_t column) {
  switch (column) {
    case 0: return compareTexts(a.symbol, b.symbol);
    case 1: return compareIntegers(a.trades, b.trades);
    case 2: return compareNumbers(a.gross, b.gross);
    case 3: return compareNumbers(a.commission, b.commission);
    case 4: return compareNumbers(a.swap, b.swap);
    case 5: return compareNumbers(a.net, b.net);
    case 6: return compareNumbers(a.dividends, b.dividends);
    // The total ranks by size without its sign: -50 against 20 is compared as 50 against 20. The
    // other amounts keep their sign.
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
