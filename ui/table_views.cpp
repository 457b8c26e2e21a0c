// Fills the six list views from the builders' rows.
#include "ui/table_views.h"

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "text/home_currency.h"
#include "ui/column_widths.h"
#include "ui/open_position_table.h"
#include "ui/sort_order.h"
#include "ui/sorted_table.h"
#include "ui/summary_open_positions.h"
#include "ui/table_builders.h"
#include "ui/table_columns.h"
#include "ui/table_rows.h"
#include "ui/table_transfer.h"
#include "ui/window_text.h"

// "Symbole", "Transakcje" and "Przepływy gotówki" are owner-data lists: a fill only sorts and sets
// the item count, and each cell is formatted when the list draws it. "Otwarte pozycje" is one too,
// served from its rows formatted once per fill.

namespace {

// The list's font selected into a screen DC for measuring; put back and
// released when it goes.
struct ListMeasuringDc {
  HWND list = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previousFont = nullptr;

  explicit ListMeasuringDc(HWND window) : list(window), dc(GetDC(window)) {
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
    if (dc != nullptr && font != nullptr) previousFont = SelectObject(dc, font);
  }
  ~ListMeasuringDc() {
    if (dc == nullptr) return;
    if (previousFont != nullptr) SelectObject(dc, previousFont);
    ReleaseDC(list, dc);
  }
  ListMeasuringDc(const ListMeasuringDc&) = delete;
  ListMeasuringDc& operator=(const ListMeasuringDc&) = delete;

  int width(std::u16string_view text) const {
    SIZE size{};
    if (dc == nullptr || text.empty()) return 0;
    GetTextExtentPoint32W(dc, asWide(text),
                          static_cast<int>(text.size()), &size);
    return size.cx;
  }
};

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

void setColumnWidth(HWND list, std::size_t column, int width) {
  SendMessageW(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
}

// The width the columns can fill: the client width, less the vertical scroll
// bar that rows beyond one page will bring (it may not be there yet while
// redrawing is off).
int fillableWidth(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  int width = client.right - client.left;
  const LRESULT rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  const LRESULT perPage = SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
  const bool hasScrollBar = (GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0;
  if (rows > perPage && !hasScrollBar) {
    width -= GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(list));
  }
  return width;
}

// Texts measured in the lists' font, each shape once per load: the six lists
// share one font. The widths are gathered from texts in "zł"; for an account
// in another currency each is measured as the list shows it, with the code.
TextMeasure cachedMeasure(const ListMeasuringDc& measuring,
                          std::unordered_map<std::u16string, int>& measured,
                          std::u16string_view currency) {
  // What the list view's own auto-size adds to a text, at the list's DPI.
  const int padding = autoSizePadding(static_cast<int>(GetDpiForWindow(measuring.list)));
  TextMeasure measure;
  measure.textWidth = [&measuring, &measured, currency](std::u16string_view text) {
    std::u16string key = withCurrencyUnit(std::u16string(text), currency);
    if (const auto found = measured.find(key); found != measured.end()) return found->second;
    const int width = measuring.width(key);
    measured.emplace(std::move(key), width);
    return width;
  };
  measure.cellPadding = padding;
  measure.titlePadding = padding;
  return measure;
}

// The width of every column from its widest text, measured with the list's font.
std::vector<int> widestTexts(MainDialog& dialog, HWND list, TableId table) {
  if (table == TableId::Trades && !dialog.tradeWidths.empty()) return dialog.tradeWidths;
  if (table == TableId::CashFlows && !dialog.cashWidths.empty()) return dialog.cashWidths;
  const ListMeasuringDc measuring(list);
  return autoSizeWidths(dialog.report, table, cachedMeasure(measuring, dialog.measuredWidths, dialog.statement.currency));
}

int naturalWidth(HWND list, std::size_t column) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  HDITEMW item{};
  item.mask = HDI_LPARAM;
  if (header == nullptr ||
      !SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item))) {
    return 0;
  }
  return static_cast<int>(item.lParam);
}

// The last column's own width (its widest text) is kept in its header item,
// so that a resize can stretch or shrink it without measuring again. Set only
// when it changes: setting a header item repaints the whole header.
void keepNaturalWidth(HWND list, std::size_t column, int width) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header == nullptr || naturalWidth(list, column) == width) return;
  HDITEMW item{};
  item.mask = HDI_LPARAM;
  item.lParam = width;
  SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
}


// The last column reaches the list's right edge (left of a scroll bar), or
// keeps its own width when the others leave less room.
void stretchLastColumn(HWND list, std::size_t columns) {
  if (list == nullptr || columns == 0) return;
  std::vector<int> others;
  for (std::size_t i = 0; i + 1 < columns; ++i) {
    others.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0)));
  }
  int last = naturalWidth(list, columns - 1);
  if (const std::optional<int> rest = fillerColumnWidth(others, fillableWidth(list))) {
    if (*rest > last) last = *rest;
  }
  if (SendMessageW(list, LVM_GETCOLUMNWIDTH, columns - 1, 0) != last) {
    setColumnWidth(list, columns - 1, last);
  }
}

// The sorted column's title shares its header with the arrow.
void leaveRoomForSortArrow(HWND list, TableId table, const SortState& sort,
                           std::vector<int>& widths) {
  if (list == nullptr) return;
  const std::span<const ColumnSpec> columns = tableColumns(table);
  if (sort.column < 0 || static_cast<std::size_t>(sort.column) >= widths.size() ||
      static_cast<std::size_t>(sort.column) >= columns.size()) {
    return;
  }
  const ListMeasuringDc measuring(list);
  const int dpi = static_cast<int>(GetDpiForWindow(list));
  const std::size_t column = static_cast<std::size_t>(sort.column);
  widths[column] = sortedTitleColumnWidth(widths[column], measuring.width(columns[column].title),
                                          autoSizePadding(dpi), dpi);
}

// Every column as wide as its widest text; the last one also reaches the
// list's right edge, as an auto-size of the last column does. Only the widths
// that change are set.
void fitColumnsTo(HWND list, TableId table, const SortState& sort, std::vector<int> widths) {
  if (widths.empty()) return;
  leaveRoomForSortArrow(list, table, sort, widths);
  for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
    if (SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0) != widths[i]) {
      setColumnWidth(list, i, widths[i]);
    }
  }
  keepNaturalWidth(list, widths.size() - 1, widths.back());
  stretchLastColumn(list, widths.size());
}

void fitColumns(MainDialog& dialog, HWND list, TableId table, const SortState& sort) {
  fitColumnsTo(list, table, sort, widestTexts(dialog, list, table));
}

// The header's arrow on the sorted column, no arrow on the others.
void showSortArrow(HWND list, const SortState& sort) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header == nullptr) return;
  const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 0; column < columns; ++column) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    if (!SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&item))) {
      continue;
    }
    const int before = item.fmt;
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    switch (sortArrowOf(sort, column)) {
      case SortArrow::Up: item.fmt |= HDF_SORTUP; break;
      case SortArrow::Down: item.fmt |= HDF_SORTDOWN; break;
      case SortArrow::None: break;
    }
    if (item.fmt == before) continue;
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  }
}

// Wine's auto-size leaves a column a pixel narrower than its header needs for
// the title, which the header then cuts short with an ellipsis: such a column
// gets the title's width with the header's margins. Windows' own widths pass.
void keepTitlesWhole(HWND list, std::size_t columns) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header == nullptr) return;
  const ListMeasuringDc measuring(header);
  const int margin = static_cast<int>(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0));
  const std::vector<std::u16string> titles = listColumnTitles(list);
  for (std::size_t i = 0; i < columns && i < titles.size(); ++i) {
    const int shown = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0));
    const int needed = titleColumnWidth(shown, measuring.width(titles[i]), margin);
    if (needed != shown) setColumnWidth(list, i, needed);
  }
}

// The rebuilt rows are shown from the first one on: Windows drops the scroll
// position with the old items, Wine keeps it while redrawing is off.
void scrollToTop(HWND list) {
  if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0)
    SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
}

// Owner-data list: the old rows go (selection and scroll with them), the new
// count is set, and the texts are asked for as they are drawn.
void showServedRows(MainDialog& dialog, HWND list, const SortedTable& rows,
                    const SortState& sort) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, LVM_SETITEMCOUNT, rowCount(rows), 0);
  fitColumns(dialog, list, rows.table, sort);
  showSortArrow(list, sort);
  scrollToTop(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// "Otwarte pozycje" shown as showServedRows does: the item count, columns as
// wide as the widest texts (of all positions, measured once per load, and of
// this fill's last row, the sums or the message), the header's sort arrow, the
// first row in sight.
void showOpenRows(MainDialog& dialog) {
  const HWND list = dialog.openList;
  if (list == nullptr) return;
  const Statement& statement = dialog.statement;
  const OpenPositionView& view = dialog.openPositions;
  const std::size_t count = rowCount(view);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, LVM_SETITEMCOUNT, count, 0);
  const std::span<const ColumnSpec> columns = tableColumns(TableId::OpenPositions);
  const ListMeasuringDc measuring(list);
  const TextMeasure measure = cachedMeasure(measuring, dialog.measuredWidths, statement.currency);
  if (dialog.openWidths.empty()) {
    dialog.openWidths = candidateWidths(
        columns, widestTextCandidates(statement, TableId::OpenPositions), measure);
  }
  std::vector<int> widths = view.missingColumn.empty() ? dialog.openWidths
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
  fitColumnsTo(list, TableId::OpenPositions, dialog.openPositionSort, widths);
  showSortArrow(list, dialog.openPositionSort);
  scrollToTop(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Item by item from row `first` on: the first cell with the row kind, then the others.
void addRows(HWND list, const TableRows& rows, std::size_t first) {
  const std::size_t count = rowCount(rows);
  for (std::size_t row = first; row < count; ++row) {
    std::u16string text(cellText(rows, row, 0));
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = asWide(text);
    item.lParam = static_cast<LPARAM>(rowKind(rows, row));
    const auto index = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    if (index < 0) continue;
    for (std::size_t column = 1; column < rows.columnCount; ++column) {
      text.assign(cellText(rows, row, column));
      LVITEMW cell{};
      cell.iSubItem = static_cast<int>(column);
      cell.pszText = asWide(text);
      SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&cell));
    }
  }
}

void setCellText(HWND list, std::size_t row, std::size_t column, std::u16string_view cell) {
  std::u16string text(cell);
  LVITEMW item{};
  item.iSubItem = static_cast<int>(column);
  item.pszText = asWide(text);
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

void setRowKind(HWND list, std::size_t row, RowKind kind) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = static_cast<int>(row);
  item.lParam = static_cast<LPARAM>(kind);
  SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// A rebuilt table keeps no selection (and no scroll, see scrollToTop).
void clearSelection(HWND list) {
  LVITEMW item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

// The list comes to hold `wanted` with as few messages as the differences
// need; `shown` is what it held and becomes `wanted`. False when nothing changed.
bool updateRows(HWND list, TableRows& shown, TableRows wanted) {
  const bool same = static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) ==
                    rowCount(shown);
  if (!same) {
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    shown = TableRows{};
  }
  const RowsUpdate update = planRowsUpdate(shown, wanted);
  clearSelection(list);
  if (changesNothing(update, shown, wanted)) return false;
  for (std::size_t row = rowCount(shown); row > update.keptRows; --row) {
    SendMessageW(list, LVM_DELETEITEM, row - 1, 0);
  }
  for (const CellPlace& cell : update.changedCells) {
    setCellText(list, cell.row, cell.column, cellText(wanted, cell.row, cell.column));
  }
  for (const std::size_t row : update.changedKinds) setRowKind(list, row, rowKind(wanted, row));
  addRows(list, wanted, update.keptRows);
  shown = std::move(wanted);
  return true;
}

// The list holds these items itself, so its own auto-size sees every cell and
// title; the empty last column takes the room the others leave, so the grid
// reaches the right edge.
void fitTaxColumns(HWND taxList) {
  const std::size_t columns = tableColumns(TableId::Tax).size();
  for (std::size_t i = 0; i < columns; ++i) setColumnWidth(taxList, i, LVSCW_AUTOSIZE_USEHEADER);
  keepTitlesWhole(taxList, columns - 1);
  keepNaturalWidth(taxList, columns - 1, 0);
  stretchLastColumn(taxList, columns);
}

// The labels keep their starting width, but for an account not in PLN the
// column is as wide as its longest label, so the tax note can be read.
void fitSummaryLabels(HWND summaryList, std::u16string_view currency, int dpi) {
  const bool pln = isHomeCurrency(currency);
  const int width = pln ? startingColumnWidths(TableId::Summary, dpi).front() : LVSCW_AUTOSIZE;
  if (pln && SendMessageW(summaryList, LVM_GETCOLUMNWIDTH, 0, 0) == width) return;
  setColumnWidth(summaryList, 0, width);
}

// The rows an owner-data list shows; null for the summary and tax lists,
// which hold their items themselves, and for the lists served from formatted rows.
const SortedTable* servedRows(const MainDialog& dialog, HWND list) {
  if (list == nullptr) return nullptr;
  if (list == dialog.symbolList) return &dialog.symbolRows;
  if (list == dialog.tradeList) return &dialog.tradeRows;
  if (list == dialog.cashList) return &dialog.cashRows;
  return nullptr;
}

// "Otwarte pozycje", served from the statement's positions.
bool isOpenList(const MainDialog& dialog, HWND list) {
  return list != nullptr && list == dialog.openList;
}

// A sorted table's order anew (after its sort changed), then shown.
void fillSymbols(MainDialog& dialog) {
  dialog.symbolRows = sortTable(dialog.report, TableId::Symbols, dialog.symbolSort);
  showSymbols(dialog);
}

void fillTrades(MainDialog& dialog) {
  dialog.tradeRows = sortTable(dialog.report, TableId::Trades, dialog.tradeSort);
  showTrades(dialog);
}

void fillCashFlows(MainDialog& dialog) {
  dialog.cashRows = sortTable(dialog.report, TableId::CashFlows, dialog.cashSort);
  showCashFlows(dialog);
}

}  // namespace

void setUpTableColumns(MainDialog& dialog) {
  for (const TableView& view : tableViews()) {
    insertColumns(dialog.*view.list, view.table, dialog.dpi);
  }
  showSortArrow(dialog.symbolList, dialog.symbolSort);
  showSortArrow(dialog.tradeList, dialog.tradeSort);
  showSortArrow(dialog.cashList, dialog.cashSort);
  if (dialog.openList != nullptr) showSortArrow(dialog.openList, dialog.openPositionSort);
}

void refitLastColumns(MainDialog& dialog) {
  if (!dialog.report.valid) return;
  for (const TableView& view : tableViews()) {
    // The summary keeps the widths its fill gave it.
    if (view.table != TableId::Summary) {
      stretchLastColumn(dialog.*view.list, tableColumns(view.table).size());
    }
  }
}

void remeasureColumns(MainDialog& dialog) {
  waitForExportCopy(dialog);
  for (const TableView& view : tableViews()) {
    const HWND list = dialog.*view.list;
    if (list == nullptr) continue;
    const std::vector<int> widths = startingColumnWidths(view.table, dialog.dpi);
    for (std::size_t i = 0; i < widths.size(); ++i) setColumnWidth(list, i, widths[i]);
  }
  // Every width measured in the old font is forgotten.
  dialog.measuredWidths.clear();
  dialog.tradeWidths.clear();
  dialog.cashWidths.clear();
  dialog.openWidths.clear();
  dialog.taxFittedWidth = -1;
  if (!dialog.report.valid) return;
  showSymbols(dialog);
  showTrades(dialog);
  showCashFlows(dialog);
  fillTax(dialog);
  fillOpenPositions(dialog);
}

bool isServedList(const MainDialog& dialog, HWND list) {
  return servedRows(dialog, list) != nullptr || isOpenList(dialog, list);
}

void serveCellText(const MainDialog& dialog, HWND list, NMLVDISPINFOW& info) {
  const SortedTable* rows = servedRows(dialog, list);
  const bool open = isOpenList(dialog, list);
  if ((rows == nullptr && !open) || (info.item.mask & LVIF_TEXT) == 0 ||
      info.item.pszText == nullptr || info.item.cchTextMax <= 0 || info.item.iItem < 0 ||
      info.item.iSubItem < 0) {
    return;
  }
  const auto row = static_cast<std::size_t>(info.item.iItem);
  const auto column = static_cast<std::size_t>(info.item.iSubItem);
  const std::u16string text =
      rows != nullptr ? cellText(dialog.report, *rows, row, column, dialog.statement.currency)
                      : openPositionCell(dialog.statement.openPositions, dialog.openPositions, row,
                                         column, dialog.statement.currency);
  const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
  const std::size_t length = text.size() < room ? text.size() : room;
  for (std::size_t i = 0; i < length; ++i) info.item.pszText[i] = static_cast<wchar_t>(text[i]);
  info.item.pszText[length] = L'\0';
}

LRESULT findTypedRow(const MainDialog& dialog, HWND list, const NMLVFINDITEMW& find) {
  const SortedTable* rows = servedRows(dialog, list);
  const bool open = isOpenList(dialog, list);
  // A search by text carries LVFI_STRING, or LVFI_PARTIAL alone (as Wine's type-ahead sends it).
  const bool byText = (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) != 0;
  if ((rows == nullptr && !open) || !byText || find.lvfi.psz == nullptr) return -1;
  const std::u16string_view text(asU16(find.lvfi.psz));
  const std::size_t start = find.iStart > 0 ? static_cast<std::size_t>(find.iStart) : 0;
  const bool whole = (find.lvfi.flags & LVFI_PARTIAL) == 0;
  const bool wrap = (find.lvfi.flags & LVFI_WRAP) != 0;
  const auto openFirstCell = [&dialog](std::size_t row) {
    return openPositionCell(dialog.statement.openPositions, dialog.openPositions, row, 0,
                            dialog.statement.currency);
  };
  const std::optional<std::size_t> row =
      rows != nullptr
          ? findRowByText(dialog.report, *rows, text, start, whole, wrap)
          : findRowByText(rowCount(dialog.openPositions), openFirstCell, text, start, whole, wrap);
  return row ? static_cast<LRESULT>(*row) : -1;
}

RowKind shownRowKind(const MainDialog& dialog, HWND list, int row) {
  if (row < 0) return RowKind::Plain;
  if (const SortedTable* rows = servedRows(dialog, list)) {
    return rowKind(dialog.report, *rows, static_cast<std::size_t>(row));
  }
  if (isOpenList(dialog, list)) {
    return openPositionKind(dialog.statement.openPositions, dialog.openPositions,
                            static_cast<std::size_t>(row));
  }
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return RowKind::Plain;
  return rowKindFromValue(static_cast<std::uint64_t>(item.lParam));
}

void sortByColumn(MainDialog& dialog, HWND list, int column) {
  if (list == nullptr) return;
  waitForExportCopy(dialog);
  if (list == dialog.symbolList) {
    dialog.symbolSort = clickSymbolColumn(dialog.symbolSort, column);
    fillSymbols(dialog);
  } else if (list == dialog.tradeList) {
    dialog.tradeSort = clickTradeColumn(dialog.tradeSort, column);
    fillTrades(dialog);
  } else if (list == dialog.cashList) {
    dialog.cashSort = clickCashColumn(dialog.cashSort, column);
    fillCashFlows(dialog);
  } else if (list == dialog.openList) {
    dialog.openPositionSort = clickOpenPositionColumn(dialog.openPositionSort, column);
    fillOpenPositions(dialog);
  }
}

void measureRecordWidths(MainDialog& dialog, const ColumnCandidates& trades,
                         const ColumnCandidates& cashFlows, const ColumnCandidates& open) {
  dialog.measuredWidths.clear();
  const ListMeasuringDc measuring(dialog.tradeList);
  const TextMeasure measure = cachedMeasure(measuring, dialog.measuredWidths, dialog.statement.currency);
  dialog.tradeWidths = candidateWidths(tableColumns(TableId::Trades), trades, measure);
  dialog.cashWidths = candidateWidths(tableColumns(TableId::CashFlows), cashFlows, measure);
  dialog.openWidths = candidateWidths(tableColumns(TableId::OpenPositions), open, measure);
}

void fillSummary(MainDialog& dialog) {
  TableRows rows =
      buildSummaryRows(dialog.report, dialog.statement.currency,
                       statedOpenPnl(dialog.statement.openPositionsRead, dialog.openPositions));
  updateRows(dialog.summaryList, dialog.summaryShown, std::move(rows));
  fitSummaryLabels(dialog.summaryList, dialog.statement.currency, dialog.dpi);
  scrollToTop(dialog.summaryList);
}

void showSymbols(MainDialog& dialog) {
  showServedRows(dialog, dialog.symbolList, dialog.symbolRows, dialog.symbolSort);
}

void showTrades(MainDialog& dialog) {
  showServedRows(dialog, dialog.tradeList, dialog.tradeRows, dialog.tradeSort);
}

void showCashFlows(MainDialog& dialog) {
  showServedRows(dialog, dialog.cashList, dialog.cashRows, dialog.cashSort);
}

void fillTax(MainDialog& dialog) {
  const HWND taxList = dialog.taxList;
  SendMessageW(taxList, WM_SETREDRAW, FALSE, 0);
  const bool changed =
      updateRows(taxList, dialog.taxShown, buildTaxRows(dialog.report, dialog.statement.currency));
  RECT client{};
  GetClientRect(taxList, &client);
  if (changed || client.right != dialog.taxFittedWidth) {
    fitTaxColumns(taxList);
    dialog.taxFittedWidth = client.right;
  }
  scrollToTop(taxList);
  SendMessageW(taxList, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(taxList, nullptr, TRUE);
}

// The year choice does not apply: the positions are what the account holds today.
void fillOpenPositions(MainDialog& dialog) {
  const std::vector<OpenPosition>& positions = dialog.statement.openPositions;
  // A load brings the base order; positions set otherwise get theirs here.
  if (dialog.openBaseOrder.size() != positions.size()) {
    dialog.openBaseOrder = openPositionBaseOrder(positions);
  }
  dialog.openPositions = viewOpenPositions(dialog.statement, dialog.openBaseOrder,
                                           windowText(dialog.symbolEdit), dialog.openPositionSort);
  showOpenRows(dialog);
}
