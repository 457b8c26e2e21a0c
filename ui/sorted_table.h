#pragma once
// "Symbole", "Transakcje" and "Przepływy gotówki" as the owner-data list views
// show them: the report's rows in sort order, each text formatted when the
// list asks for it.
//
// Formatting every cell of 100,000 trades once per fill costs far more than
// sorting them, so a fill or a column click only computes the order.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "ui/row_kind.h"
#include "ui/sort_order.h"
#include "ui/table_columns.h"

struct SortedTable {
  TableId table = TableId::Symbols;  // Symbols, Trades or CashFlows
  std::vector<std::size_t> order;    // shown position -> index in the report's list
};

// The shown order of one of the three tables (after every recalculation and
// every column click). Any other table gives no rows.
SortedTable sortTable(const Report& report, TableId table, SortState sort);

std::size_t rowCount(const SortedTable& rows);

// The text of a cell by shown position; empty outside the table or when the
// order no longer fits the report. Money is in `currency`.
std::u16string cellText(const Report& report, const SortedTable& rows, std::size_t row,
                        std::size_t column, std::u16string_view currency = u"PLN");

// Plain outside the table.
RowKind rowKind(const Report& report, const SortedTable& rows, std::size_t row);
