#pragma once
// The three owner-data tables' rows in sort order, each text formatted when the list asks for it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "text/home_currency.h"
#include "ui/tables/row_kind.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

// "Symbole", "Transakcje" and "Przepływy gotówki" as their list views show them, with the keyboard
// search among the rows.

// The tables a SortedTable serves.
inline constexpr TableId kSortedTables[] = {TableId::Symbols, TableId::Trades, TableId::CashFlows};

struct SortedTable {
  TableId table = TableId::Symbols;  // Symbols, Trades or CashFlows
  std::vector<std::size_t> order;    // shown position -> index in the report's list
};

// The shown order of one of the three tables (after every recalculation and
// every column click). Any other table gives no rows.
SortedTable sortTable(const Report& report, TableId table, SortState sort);

std::size_t rowCount(const SortedTable& rows);

// The text of a cell by shown position; empty outside the table or when the
// order no longer fits the report. Money is in `currency`, accounts named by `accounts`.
std::u16string cellText(const Report& report, const SortedTable& rows, std::size_t row,
                        std::size_t column, std::u16string_view currency = kHomeCurrency,
                        AccountNames accounts = {});

// Plain outside the table.
RowKind rowKind(const Report& report, const SortedTable& rows, std::size_t row);

// Keyboard search, as a list view that holds its items finds a row: the first
// shown row from `start` on whose first cell begins with `text`
// (`whole`: is equal to it), letters compared without case (ASCII, Latin-1
// and the Polish letters). With `wrap` the search goes on from the top to just
// before `start`. None for an empty text or when no row matches.
std::optional<std::size_t> findRowByText(const Report& report, const SortedTable& rows,
                                         std::u16string_view text, std::size_t start, bool whole,
                                         bool wrap);

// The same among `count` rows whose first cells `firstCell` gives ("Otwarte pozycje").
std::optional<std::size_t> findRowByText(std::size_t count,
                                         const std::function<std::u16string(std::size_t)>& firstCell,
                                         std::u16string_view text, std::size_t start, bool whole,
                                         bool wrap);

// The same in formatted rows.
std::optional<std::size_t> findRowByText(const TableRows& rows, std::u16string_view text,
                                         std::size_t start, bool whole, bool wrap);
