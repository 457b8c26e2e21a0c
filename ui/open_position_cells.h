#pragma once
// What "Otwarte pozycje" works out from an open position, and how it writes
// its plain numbers (its columns are described in ui/table_columns.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "statement/records.h"
#include "ui/row_kind.h"

// Volume × market price: what the position is worth at the export's prices.
double marketValue(const OpenPosition& position);

// A number with a decimal comma, no grouping and as many decimals as it needs
// to read back exactly, but at least `minDecimals`: 253, 0,5, 64,51, 64,50.
std::u16string plainNumberText(double value, int minDecimals);
