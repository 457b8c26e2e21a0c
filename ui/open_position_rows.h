#pragma once
// The rows of "Otwarte pozycje", every cell formatted: one per position in the
// order of the sort key, then the "SUMA" row.
#include <string_view>
#include <vector>

#include "statement/records.h"
#include "ui/sort_order.h"
#include "ui/table_rows.h"

// `shown` as shownOpenPositions gives it. Eleven columns; money in `currency`.
// The "SUMA" row (kind Emphasis) stays last whatever the sort and is there only
// when a position is: the sums of purchase value, market value, commission,
// swap and gross result, always written as money; its other cells are empty.
TableRows buildOpenPositionRows(const std::vector<OpenPosition>& shown, SortState sort,
                                std::u16string_view currency);
