#pragma once
// The text and row kind of each cell of "Otwarte pozycje", from one open position.
#include <cstddef>
#include <string>
#include <string_view>

#include "statement/records.h"
#include "ui/row_kind.h"

// Volume × market price: what the position is worth at the export's prices.
double marketValue(const OpenPosition& position);

// Column numbers as the table shows them; a column outside the table is empty.
// Money columns are in `currency`; volume and prices are plain numbers (a price
// is in the instrument's own currency, so it carries no unit).
std::u16string openPositionCellText(const OpenPosition& position, std::size_t column,
                                    std::u16string_view currency);

// The sign rule of the gross result, the figure the row shows last.
RowKind openPositionRowKind(const OpenPosition& position);

// A number with a decimal comma, no grouping and as many decimals as it needs
// to read back exactly, but at least `minDecimals`: 253, 0,5, 64,51, 64,50.
std::u16string plainNumberText(double value, int minDecimals);
