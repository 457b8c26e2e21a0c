#pragma once
// Three-way comparisons of the record tables' rows by one column, the reference for the sorted orders.
#include <cstdint>

#include "analysis/report.h"

// They are written out column by column apart from the product's sort keys, so the product's sorted
// orders are checked against an independent reference.

// -1, 0 or +1 by one column of the table (column numbers as the table shows
// them). A column outside the table compares every pair as equal.
int compareSymbols(const SymbolSummary& a, const SymbolSummary& b, std::int32_t column);
int compareTrades(const ClosedPosition& a, const ClosedPosition& b, std::int32_t column);
int compareCashOps(const CashOperation& a, const CashOperation& b, std::int32_t column);
