// Fills the six list views from the builders' rows and sorts them on a column click.
#include "ui/dialog/table_views.h"

#include <commctrl.h>

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "text/home_currency.h"
#include "ui/list_views/column_fitting.h"
#include "ui/list_views/list_measuring.h"
#include "ui/list_views/list_rows.h"
#include "ui/tables/open_position_table.h"
#include "ui/list_views/sort_arrows.h"
#include "ui/tables/sorted_table.h"
#include "ui/tables/summary_open_positions.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"
#include "ui/dialog/dividend_country_view.h"
#include "ui/dialog/table_transfer.h"
#include "ui/dialog/tax_rates.h"
#include "ui/list_views/window_text.h"

// "Symbole", "Transakcje" and "Przepływy gotówki" are owner-data lists: a fill only sorts and sets
// the item count, and each cell is formatted when the list draws it (ui/served_rows.h).
// "Otwarte pozycje" is one too, served from the statement's positions.

namespace {

// The header is the list's child: without clipping it, every invalidation of
// the whole list (a new item count, the redraw switched back on) repaints the
// header too, which under Wine costs as much as a page of rows. The header
// repaints itself when its items change.
void clipHeader(HWND list) {
  const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
  if ((style & WS_CLIPCHILDREN) == 0) SetWindowLongPtrW(list, GWL_STYLE, style | WS_CLIPCHILDREN);
}

void insertColumns(HWND list, TableId table, int dpi) {
  clipHeader(list);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_LABELTIP);
  const std::span<const ColumnSpec> columns = tableColumns(table);
  const std::vector<int> widths = startingColumnWidths(table, dpi);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    std::u16string title(columns[i].title);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = columns[i].align == ColumnAlign::Right ? LVCFMT_RIGHT : LVCFMT_LEFT;
    column.cx = widths[i];
    column.pszText = asWide(title);
    column.iSubItem = static_cast<int>(i);
    SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
}

// The width of every column from its widest text, measured with the list's
// font, unless the load measured them already.
std::vector<int> widestTexts(MainDialog& dialog, TableId table) {
  const TableState& state = tableState(dialog, table);
  if (!state.widths.empty()) return state.widths;
  const ListMeasuringDc measuring(state.list);
  return autoSizeWidths(dialog.report, table,
                        cachedMeasure(measuring, dialog.measuredWidths, dialog.statement.currency),
                        showsAccounts(dialog.accountNames.size()));
}

}  // namespace

// Owner-data list: the old rows go (selection and scroll with them), the new
// count is set, and the texts are asked for as they are drawn.
void showSortedTable(MainDialog& dialog, TableId table) {
  const TableState& state = tableState(dialog, table);
  const HWND list = state.list;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, LVM_SETITEMCOUNT, rowCount(state.rows), 0);
  fitColumnsTo(list, table, dialog.dpi, widestTexts(dialog, table), state.userWidths);
  showSortArrow(list, state.sort);
  scrollToTop(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

namespace {

// "Otwarte pozycje" shown as showSortedTable does: the item count, columns as
// wide as the widest texts (of all positions, measured once per load, and of
// this fill's last row, the sums or the message), the header's sort arrow, the
// first row in sight.
void showOpenRows(MainDialog& dialog) {
  TableState& state = tableState(dialog, TableId::OpenPositions);
  const HWND list = state.list;
  if (list == nullptr) return;
  const Statement& statement = dialog.statement;
  const OpenPositionView& view = dialog.openPositions;
  const std::size_t count = rowCount(view);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, LVM_SETITEMCOUNT, count, 0);
  const std::span<const ColumnSpec> columns = state.columns;
  const ListMeasuringDc measuring(list);
  const TextMeasure measure = cachedMeasure(measuring, dialog.measuredWidths, statement.currency);
  if (state.widths.empty()) {
    state.widths = candidateWidths(
        columns, widestTextCandidates(statement, TableId::OpenPositions), measure);
  }
  std::vector<int> widths = view.missingColumn.empty()
                                ? state.widths
                                : startingColumnWidths(TableId::OpenPositions, dialog.dpi);
  if (count > 0) {
    TableRows last = makeTableRows(columns.size(), 1);
    beginRow(last, RowKind::Plain);
    for (std::size_t column = 0; column < columns.size(); ++column) {
      appendCell(last, openPositionCell(statement.openPositions, view, count - 1, column,
                                        statement.currency));
    }
    const std::vector<int> lastWidths = autoSizeWidths(columns, last, measure);
    for (std::size_t i = 0; i < widths.size() && i < lastWidths.size(); ++i) {
      if (lastWidths[i] > widths[i]) widths[i] = lastWidths[i];
    }
  }
  fitColumnsTo(list, TableId::OpenPositions, dialog.dpi, widths, state.userWidths);
  showSortArrow(list, state.sort);
  scrollToTop(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// The same rows in a new order: the columns keep their widths, only the
// arrow moves.
void showNewOrder(HWND list, std::size_t rows, const SortState& sort) {
  if (list == nullptr) return;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, LVM_SETITEMCOUNT, rows, 0);
  showSortArrow(list, sort);
  scrollToTop(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// A sortable table's order anew (after its sort changed), then shown.
void fillSorted(MainDialog& dialog, TableId table) {
  TableState& state = tableState(dialog, table);
  if (table == TableId::OpenPositions) {
    dialog.openPositions = viewOpenPositions(dialog.statement, dialog.openBaseOrder,
                                             windowText(dialog.symbolEdit), state.sort);
    showNewOrder(state.list, rowCount(dialog.openPositions), state.sort);
    return;
  }
  state.rows = sortTable(dialog.report, table, state.sort);
  showNewOrder(state.list, rowCount(state.rows), state.sort);
}

}  // namespace

void setUpTableColumns(MainDialog& dialog) {
  for (const TableView& view : tableViews()) {
    const TableState& state = tableState(dialog, view.table);
    insertColumns(state.list, view.table, dialog.dpi);
    if (view.clickColumn != nullptr && state.list != nullptr) showSortArrow(state.list, state.sort);
  }
}

void refitLastColumns(MainDialog& dialog) {
  if (!dialog.report.valid) return;
  for (const TableView& view : tableViews()) {
    // The summary keeps the widths its fill gave it.
    if (view.table == TableId::Summary) continue;
    const TableState& state = tableState(dialog, view.table);
    stretchLastColumn(state.list, state.columns.size());
  }
}

void remeasureColumns(MainDialog& dialog) {
  waitForExportCopy(dialog);
  for (const TableView& view : tableViews()) {
    setStartingWidths(tableList(dialog, view.table), view.table, dialog.dpi);
  }
  // Every width measured in the old font is forgotten.
  dialog.measuredWidths.clear();
  for (TableState& state : dialog.tables) {
    state.widths.clear();
    state.userWidths.clear();  // set at the old DPI
  }
  dialog.taxFittedWidth = -1;
  if (!dialog.report.valid) return;
  for (const TableId table : kSortedTables) showSortedTable(dialog, table);
  fillTax(dialog);
  fillOpenPositions(dialog);
}

void sortByColumn(MainDialog& dialog, HWND list, int column) {
  const std::optional<TableId> table = tableOfList(dialog, list);
  if (!table) return;
  const TableView& view = tableView(*table);
  if (view.clickColumn == nullptr) return;
  waitForExportCopy(dialog);
  TableState& state = tableState(dialog, *table);
  state.sort = view.clickColumn(state.sort, column);
  fillSorted(dialog, *table);
}

void measureRecordWidths(MainDialog& dialog, const std::array<ColumnCandidates, kTableCount>& widest) {
  dialog.measuredWidths.clear();
  const ListMeasuringDc measuring(tableList(dialog, TableId::Trades));
  const TextMeasure measure = cachedMeasure(measuring, dialog.measuredWidths, dialog.statement.currency);
  // A new file starts from fitted widths.
  for (TableState& state : dialog.tables) state.userWidths.clear();
  for (const TableId table : kMeasuredTables) {
    TableState& state = tableState(dialog, table);
    state.widths = candidateWidths(state.columns, widest[static_cast<std::size_t>(table)], measure);
  }
}

void fillSummary(MainDialog& dialog) {
  TableState& state = tableState(dialog, TableId::Summary);
  TableRows rows =
      buildSummaryRows(dialog.report, dialog.statement.currency,
                       statedOpenPnl(dialog.statement.openPositionsRead, dialog.openPositions));
  updateRows(state.list, state.shown, std::move(rows));
  fitSummaryLabels(state.list, dialog.dpi);
  scrollToTop(state.list);
}

void fillTax(MainDialog& dialog) {
  TableState& state = tableState(dialog, TableId::Tax);
  const HWND taxList = state.list;
  SendMessageW(taxList, WM_SETREDRAW, FALSE, 0);
  const bool changed =
      updateRows(taxList, state.shown, buildTaxRows(dialog.report, dialog.statement.currency));
  RECT client{};
  GetClientRect(taxList, &client);
  if (changed || client.right != dialog.taxFittedWidth) {
    fitTaxColumns(taxList);
    dialog.taxFittedWidth = client.right;
  }
  scrollToTop(taxList);
  SendMessageW(taxList, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(taxList, nullptr, TRUE);
  showTaxNote(dialog);
  fillDividendCountries(dialog);
}

// The year choice does not apply: the positions are what the account holds today.
void fillOpenPositions(MainDialog& dialog) {
  const std::vector<OpenPosition>& positions = dialog.statement.openPositions;
  // A load brings the base order; positions set otherwise get theirs here.
  if (dialog.openBaseOrder.size() != positions.size()) {
    dialog.openBaseOrder = openPositionBaseOrder(positions);
  }
  dialog.openPositions =
      viewOpenPositions(dialog.statement, dialog.openBaseOrder, windowText(dialog.symbolEdit),
                        tableState(dialog, TableId::OpenPositions).sort);
  showOpenRows(dialog);
}
