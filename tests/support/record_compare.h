#pragma once
// Three-way comparisons of the record tables' rows by one column, written out
// column by column apart from the product's sort keys: the reference that its
// sorted orders are checked against.
#include <cstdint>

#include "analysis/report.h"

// -1, 0 or +1 by one column of the table (column numbers as the table shows
// them). A column outside the table compares every pair as equal.
int compareSymbols(const SymbolSummary& a, const SymbolSummary& b, std::int32_t column);
int compareTrades(const ClosedPosition& a, const ClosedPosition& b, std::int32_t column);
int compareCashOps(const CashOperation& a, const CashOperation& b, std::int32_t column);
