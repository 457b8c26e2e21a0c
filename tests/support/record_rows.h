#pragma once
// The three record tables with every cell formatted at once, for comparing the dialog's lists and benchmarks.
#include "analysis/report.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/table_rows.h"

// The dialog itself formats each cell when the list asks for it (ui/tables/sorted_table.h).

// "Symbole": one row per symbol, shown in the order of `sort`. Eight columns.
TableRows buildSymbolRows(const Report& report, SortState sort);

// "Transakcje": one row per closed position, in the order of `sort`. Seven columns.
TableRows buildTradeRows(const Report& report, SortState sort);

// "Przepływy gotówki": one row per cash operation, in the order of `sort`. Four columns.
TableRows buildCashRows(const Report& report, SortState sort);
