#pragma once
// "Otwarte pozycje": which positions it shows in which order, what it works out, and its rows.
#include <string>
#include <string_view>
#include <vector>

#include "statement/records.h"
#include "ui/sort_order.h"
#include "ui/table_rows.h"

// Its columns, and how each cell is written and sorted, are described in
// ui/table_columns.h; the column sorting itself is ui/sort_order.h's.

// By symbol when the dialog opens (ties by open date, see shownOpenPositions).
inline constexpr SortState kInitialOpenPositionSort{0, true};

// The positions whose symbol contains the filter (ASCII letters folded, as the
// report's filter; an empty filter lets all through), sorted by symbol, then
// open date, stably. The year choice does not apply: they are held today.
std::vector<OpenPosition> shownOpenPositions(const std::vector<OpenPosition>& positions,
                                             std::u16string_view symbolFilter);

// Volume × market price: what the position is worth at the export's prices.
double marketValue(const OpenPosition& position);

// A number with a decimal comma, no grouping and as many decimals as it needs
// to read back exactly, but at least `minDecimals`: 253, 0,5, 64,51, 64,50.
std::u16string plainNumberText(double value, int minDecimals);

// The rows, every cell formatted: one per position in the order of the sort
// key, then the "SUMA" row. `shown` as shownOpenPositions gives it. Eleven
// columns; money in `currency`. The "SUMA" row (kind Emphasis) stays last
// whatever the sort and is there only when a position is: the sums of purchase
// value, market value, commission, swap and gross result, always written as
// money; its other cells are empty.
TableRows buildOpenPositionRows(const std::vector<OpenPosition>& shown, SortState sort,
                                std::u16string_view currency);
