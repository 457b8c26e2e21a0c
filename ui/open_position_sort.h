#pragma once
// Which open positions "Otwarte pozycje" shows, in which base order, and its
// first sort key; the column sorting itself is ui/sort_order.h's.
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
