// Fills the five list views from the builders' rows. "Symbole", "Transakcje" and
// "Przepływy gotówki" are owner-data lists: a fill only sorts and sets the item
// count, and each cell is formatted when the list draws it.
#include "ui/table_views.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/column_widths.h"
#include "ui/row_search.h"
#include "ui/sort_arrow.h"
#include "ui/table_builders.h"
#include "ui/table_rows.h"
#include "ui/table_columns.h"
#include "ui/window_text.h"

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

void insertColumns(HWND list, TableId table, int dpi) {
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

// The width of every column from its widest text, measured with the list's font.
std::vector<int> widestTexts(HWND list, const Report& report, TableId table) {
  const ListMeasuringDc measuring(list);
  TextMeasure measure;
  measure.textWidth = [&measuring](std::u16string_view text) { return measuring.width(text); };
  const int padding = autoSizePadding(static_cast<int>(GetDpiForWindow(list)));
  measure.cellPadding = padding;
  measure.titlePadding = padding;
  return autoSizeWidths(report, table, measure);
}

// The last column's own width (its widest text) is kept in its header item,
// so that a resize can stretch or shrink it without measuring again.
void keepNaturalWidth(HWND list, std::size_t column, int width) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header == nullptr) return;
  HDITEMW item{};
  item.mask = HDI_LPARAM;
  item.lParam = width;
  SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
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
  setColumnWidth(list, columns - 1, last);
}

// Every column as wide as its widest text; the last one also reaches the
// list's right edge, as an auto-size of the last column does.
void fitColumns(HWND list, const Report& report, TableId table, const SortState& sort) {
  std::vector<int> widths = widestTexts(list, report, table);
  if (widths.empty()) return;
  // The sorted column's title shares its header with the arrow.
  const std::span<const ColumnSpec> columns = tableColumns(table);
  if (sort.column >= 0 && static_cast<std::size_t>(sort.column) < widths.size() &&
      static_cast<std::size_t>(sort.column) < columns.size()) {
    const ListMeasuringDc measuring(list);
    const int dpi = static_cast<int>(GetDpiForWindow(list));
    const std::size_t column = static_cast<std::size_t>(sort.column);
    widths[column] = sortedTitleColumnWidth(widths[column], measuring.width(columns[column].title),
                                            autoSizePadding(dpi), dpi);
  }
  for (std::size_t i = 0; i < widths.size(); ++i) setColumnWidth(list, i, widths[i]);
  keepNaturalWidth(list, widths.size() - 1, widths.back());
  stretchLastColumn(list, widths.size());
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
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    switch (sortArrowOf(sort, column)) {
      case SortArrow::Up: item.fmt |= HDF_SORTUP; break;
      case SortArrow::Down: item.fmt |= HDF_SORTDOWN; break;
      case SortArrow::None: break;
    }
    SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  }
}

// Owner-data list: the old rows go (selection and scroll with them), the new
// count is set, and the texts are asked for as they are drawn.
void showServedRows(HWND list, const Report& report, const SortedTable& rows,
                    const SortState& sort) {
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  SendMessageW(list, LVM_SETITEMCOUNT, rowCount(rows), 0);
  fitColumns(list, report, rows.table, sort);
  scrollToTop(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Item by item: the first cell with the row kind, then the others.
void addRows(HWND list, const TableRows& rows) {
  const std::size_t count = rowCount(rows);
  for (std::size_t row = 0; row < count; ++row) {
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

}  // namespace

void setUpTableColumns(MainDialog& dialog) {
  insertColumns(dialog.summaryList, TableId::Summary, dialog.dpi);
  insertColumns(dialog.symbolList, TableId::Symbols, dialog.dpi);
  insertColumns(dialog.tradeList, TableId::Trades, dialog.dpi);
  insertColumns(dialog.cashList, TableId::CashFlows, dialog.dpi);
  insertColumns(dialog.taxList, TableId::Tax, dialog.dpi);
  showSortArrow(dialog.symbolList, dialog.symbolSort);
  showSortArrow(dialog.tradeList, dialog.tradeSort);
  showSortArrow(dialog.cashList, dialog.cashSort);
}

void refitLastColumns(MainDialog& dialog) {
  if (!dialog.report.valid) return;
  stretchLastColumn(dialog.symbolList, tableColumns(TableId::Symbols).size());
  stretchLastColumn(dialog.tradeList, tableColumns(TableId::Trades).size());
  stretchLastColumn(dialog.cashList, tableColumns(TableId::CashFlows).size());
  stretchLastColumn(dialog.taxList, tableColumns(TableId::Tax).size());
}

void remeasureColumns(MainDialog& dialog) {
  const std::pair<HWND, TableId> lists[] = {{dialog.summaryList, TableId::Summary},
                                            {dialog.symbolList, TableId::Symbols},
                                            {dialog.tradeList, TableId::Trades},
                                            {dialog.cashList, TableId::CashFlows},
                                            {dialog.taxList, TableId::Tax}};
  for (const auto& [list, table] : lists) {
    if (list == nullptr) continue;
    const std::vector<int> widths = startingColumnWidths(table, dialog.dpi);
    for (std::size_t i = 0; i < widths.size(); ++i) setColumnWidth(list, i, widths[i]);
  }
  if (!dialog.report.valid) return;
  // The fitted tables measure their texts again with the new font.
  dialog.fillSymbols();
  dialog.fillTrades();
  dialog.fillCashFlows();
  dialog.fillTax();
}

const SortedTable* servedRows(const MainDialog& dialog, HWND list) {
  if (list == nullptr) return nullptr;
  if (list == dialog.symbolList) return &dialog.symbolRows;
  if (list == dialog.tradeList) return &dialog.tradeRows;
  if (list == dialog.cashList) return &dialog.cashRows;
  return nullptr;
}

void serveCellText(const MainDialog& dialog, HWND list, NMLVDISPINFOW& info) {
  const SortedTable* rows = servedRows(dialog, list);
  if (rows == nullptr || (info.item.mask & LVIF_TEXT) == 0 || info.item.pszText == nullptr ||
      info.item.cchTextMax <= 0 || info.item.iItem < 0 || info.item.iSubItem < 0) {
    return;
  }
  const std::u16string text =
      cellText(dialog.report, *rows, static_cast<std::size_t>(info.item.iItem),
               static_cast<std::size_t>(info.item.iSubItem));
  const std::size_t room = static_cast<std::size_t>(info.item.cchTextMax) - 1;
  const std::size_t length = text.size() < room ? text.size() : room;
  for (std::size_t i = 0; i < length; ++i) info.item.pszText[i] = static_cast<wchar_t>(text[i]);
  info.item.pszText[length] = L'\0';
}

LRESULT findTypedRow(const MainDialog& dialog, HWND list, const NMLVFINDITEMW& find) {
  const SortedTable* rows = servedRows(dialog, list);
  // A search by text carries LVFI_STRING, or LVFI_PARTIAL alone (as Wine's type-ahead sends it).
  const bool byText = (find.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) != 0;
  if (rows == nullptr || !byText || find.lvfi.psz == nullptr) return -1;
  const std::u16string_view text(asU16(find.lvfi.psz));
  const std::size_t start = find.iStart > 0 ? static_cast<std::size_t>(find.iStart) : 0;
  const std::optional<std::size_t> row =
      findRowByText(dialog.report, *rows, text, start, (find.lvfi.flags & LVFI_PARTIAL) == 0,
                    (find.lvfi.flags & LVFI_WRAP) != 0);
  return row ? static_cast<LRESULT>(*row) : -1;
}

RowKind shownRowKind(const MainDialog& dialog, HWND list, int row) {
  if (row < 0) return RowKind::Plain;
  if (const SortedTable* rows = servedRows(dialog, list)) {
    return rowKind(dialog.report, *rows, static_cast<std::size_t>(row));
  }
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return RowKind::Plain;
  return rowKindFromValue(static_cast<std::uint64_t>(item.lParam));
}

void sortByColumn(MainDialog& dialog, HWND list, int column) {
  if (list == nullptr) return;
  if (list == dialog.symbolList) {
    dialog.symbolSort = clickSymbolColumn(dialog.symbolSort, column);
    dialog.fillSymbols();
  } else if (list == dialog.tradeList) {
    dialog.tradeSort = clickTradeColumn(dialog.tradeSort, column);
    dialog.fillTrades();
  } else if (list == dialog.cashList) {
    dialog.cashSort = clickCashColumn(dialog.cashSort, column);
    dialog.fillCashFlows();
  }
}

void MainDialog::fillSummary() {
  const TableRows rows = buildSummaryRows(report);
  SendMessageW(summaryList, LVM_DELETEALLITEMS, 0, 0);
  addRows(summaryList, rows);
}

void MainDialog::fillSymbols() {
  symbolRows = sortTable(report, TableId::Symbols, symbolSort);
  showServedRows(symbolList, report, symbolRows, symbolSort);
  showSortArrow(symbolList, symbolSort);
}

void MainDialog::fillTrades() {
  tradeRows = sortTable(report, TableId::Trades, tradeSort);
  showServedRows(tradeList, report, tradeRows, tradeSort);
  showSortArrow(tradeList, tradeSort);
}

void MainDialog::fillCashFlows() {
  cashRows = sortTable(report, TableId::CashFlows, cashSort);
  showServedRows(cashList, report, cashRows, cashSort);
  showSortArrow(cashList, cashSort);
}

void MainDialog::fillTax() {
  const TableRows rows = buildTaxRows(report);
  SendMessageW(taxList, WM_SETREDRAW, FALSE, 0);
  SendMessageW(taxList, LVM_DELETEALLITEMS, 0, 0);
  addRows(taxList, rows);
  // The list holds these items itself, so its own auto-size sees every cell and title.
  const std::size_t columns = tableColumns(TableId::Tax).size();
  for (std::size_t i = 0; i < columns; ++i) setColumnWidth(taxList, i, LVSCW_AUTOSIZE_USEHEADER);
  keepTitlesWhole(taxList, columns - 1);
  // The empty last column takes the room the others leave, so the grid reaches the right edge.
  keepNaturalWidth(taxList, columns - 1, 0);
  stretchLastColumn(taxList, columns);
  scrollToTop(taxList);
  SendMessageW(taxList, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(taxList, nullptr, TRUE);
}
