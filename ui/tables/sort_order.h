#pragma once
// Column sorting of the sortable tables: the sort key, the column-click rule, the orders, the header's arrow.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "statement/records.h"

// The tables are "Symbole", "Transakcje", "Przepływy gotówki" and "Otwarte pozycje"; numbers and
// texts each have their order, and the shown order follows from it.

struct SortState {
  std::int32_t column = 0;
  bool ascending = false;
  bool operator==(const SortState&) const = default;
};

// The keys when the dialog opens: largest absolute total first, newest first.
inline constexpr SortState kInitialSymbolSort{7, false};
inline constexpr SortState kInitialTradeSort{0, false};
inline constexpr SortState kInitialCashSort{0, false};

// A total order on doubles for sorting: NaN sorts after every number (all NaNs
// are equal), -0 equals +0. Gives -1, 0 or +1. A plain a<b comparison is no
// strict weak ordering once NaN appears, which std::sort does not allow.
int compareNumbers(double a, double b);

// Code unit by code unit as unsigned 16-bit values; a prefix comes first.
int compareTexts(std::u16string_view a, std::u16string_view b);

// The key after a click on `column`: the same column flips the direction; a new
// column starts ascending for "Symbol" (column 0) and descending otherwise.
SortState clickSymbolColumn(SortState state, std::int32_t column);
// A new column starts ascending; the same column flips.
SortState clickTradeColumn(SortState state, std::int32_t column);
SortState clickCashColumn(SortState state, std::int32_t column);
SortState clickOpenPositionColumn(SortState state, std::int32_t column);

// Indices into the list in shown order: a stable sort, so rows that compare
// equal keep the list's order in both directions.
std::vector<std::size_t> symbolOrder(const std::vector<SymbolSummary>& symbols, SortState state);
std::vector<std::size_t> tradeOrder(const std::vector<ClosedPosition>& trades, SortState state);
std::vector<std::size_t> cashOrder(const std::vector<CashOperation>& cashOps, SortState state);
std::vector<std::size_t> openPositionOrder(const std::vector<OpenPosition>& positions,
                                           SortState state);
// The same for some of the positions, given as indices into `positions`: the
// result holds those indices, ties in the order given.
std::vector<std::size_t> openPositionOrder(const std::vector<OpenPosition>& positions,
                                           const std::vector<std::size_t>& subset,
                                           SortState state);

// The arrow a sorted table's header shows: on the sort column only, up for an
// ascending order, down for a descending one.
enum class SortArrow { None, Up, Down };

SortArrow sortArrowOf(const SortState& sort, std::int32_t column);
