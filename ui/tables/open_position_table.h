#pragma once
// "Otwarte pozycje": which positions it shows in which order, what it works out, and its rows.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "statement/records.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

// Its columns, and how each cell is written and sorted, are described in
// ui/tables/table_columns.h; the column sorting itself is ui/tables/sort_order.h's. The list
// is an owner-data list: a fill only filters and sorts indices into the
// statement's positions, and each cell is written when the list draws it.

// By symbol when the dialog opens (ties by open date, see openPositionBaseOrder).
inline constexpr SortState kInitialOpenPositionSort{0, true};

// Which of the columns the sheet may lack it has: a missing one leaves its
// cells empty, never 0, and so does "Wartość rynkowa" without volume or price.
struct OpenSheetColumns {
  bool volume = true;
  bool openPrice = true;
  bool marketPrice = true;
};
OpenSheetColumns openSheetColumns(const Statement& statement);

// The sums over the shown positions: the "SUMA" row's, and the summary's.
struct OpenTotals {
  std::vector<double> columns;  // of the summed money columns, see addToColumnTotals
  double statedPnl = 0;  // (gross result + commission) + swap, the summary's "(wg eksportu)"
};

// What the tab shows: the positions in shown order, then the "SUMA" row when
// a position is shown; or, when the sheet lacks a column the tab cannot do
// without, the one row that says so.
struct OpenPositionView {
  std::vector<std::size_t> order;  // shown row -> index into the positions
  OpenSheetColumns columns;
  std::u16string missingColumn;  // "Symbol" or "Gross P/L"; empty when the sheet has both
  OpenTotals totals;
};

// The indices of all positions by symbol, then open date, stably: the order
// the filter keeps and every sort starts from. Made once per load.
std::vector<std::size_t> openPositionBaseOrder(const std::vector<OpenPosition>& positions);

// The view of the statement's positions whose symbol contains the filter
// (ASCII letters folded, as the report's filter; an empty filter lets all
// through), in the order of the sort key. `baseOrder` as openPositionBaseOrder
// gives it for these positions. The year choice does not apply: they are held today.
OpenPositionView viewOpenPositions(const Statement& statement,
                                   const std::vector<std::size_t>& baseOrder,
                                   std::u16string_view symbolFilter, SortState sort);

// The shown positions as records, in shown order: the view's copy for the
// export, whose own order is then 0, 1, 2, ...
std::vector<OpenPosition> shownRecords(const std::vector<OpenPosition>& positions,
                                       OpenPositionView& view);

// The same positions sorted by symbol and open date, filtered as above: the
// records the tab shows when it opens.
std::vector<OpenPosition> shownOpenPositions(const std::vector<OpenPosition>& positions,
                                             std::u16string_view symbolFilter);

// The text of the message row: "Arkusz otwartych pozycji nie ma kolumny „Gross P/L”."
std::u16string missingOpenColumnText(std::u16string_view title);

// Rows shown: the positions and "SUMA", the one message row, or none.
std::size_t rowCount(const OpenPositionView& view);

// A cell by shown row, money in `currency`; empty outside the table. The
// "SUMA" row (kind Emphasis) stays last whatever the sort: the sums of the
// money columns (purchase value, market value, commission, swap and gross
// result), always written as money; its other cells are empty.
std::u16string openPositionCell(const std::vector<OpenPosition>& positions,
                                const OpenPositionView& view, std::size_t row, std::size_t column,
                                std::u16string_view currency, AccountNames accounts = {});
RowKind openPositionKind(const std::vector<OpenPosition>& positions,
                         const OpenPositionView& view, std::size_t row);



// Every row of the view formatted, as the list shows them.
TableRows buildOpenPositionRows(const std::vector<OpenPosition>& positions,
                                const OpenPositionView& view, std::u16string_view currency);

// The rows of `shown` (as shownOpenPositions gives it) in the order of the
// sort key, with every column of the sheet present.
TableRows buildOpenPositionRows(const std::vector<OpenPosition>& shown, SortState sort,
                                std::u16string_view currency);
