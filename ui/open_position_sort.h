#pragma once
// Which open positions "Otwarte pozycje" shows, and their column sorting: the
// sort key, the column-click rule, the comparisons and the shown order.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "statement/records.h"
#include "ui/sort_order.h"

// By symbol when the dialog opens (ties by open date, see shownOpenPositions).
inline constexpr SortState kInitialOpenPositionSort{0, true};

// The positions whose symbol contains the filter (ASCII letters folded, as the
// report's filter; an empty filter lets all through), sorted by symbol, then
// open date, stably. The year choice does not apply: they are held today.
std::vector<OpenPosition> shownOpenPositions(const std::vector<OpenPosition>& positions,
                                             std::u16string_view symbolFilter);

// -1, 0 or +1 by one column (column numbers as the table shows them); texts by
// code unit, numbers by compareNumbers, the open date by year, month, day. A
// column outside the table compares every pair as equal.
int compareOpenPositions(const OpenPosition& a, const OpenPosition& b, std::int32_t column);

// A new column starts ascending; the same column flips.
SortState clickOpenPositionColumn(SortState state, std::int32_t column);

// Indices into the list in shown order: a stable sort, so rows that compare
// equal keep the list's order (symbol, then open date) in both directions.
std::vector<std::size_t> openPositionOrder(const std::vector<OpenPosition>& positions,
                                           SortState state);
