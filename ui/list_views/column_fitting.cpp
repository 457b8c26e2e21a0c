// Sets a list's column widths from measured texts and the room the list has.
#include "ui/list_views/column_fitting.h"

#include <commctrl.h>

#include <optional>
#include <span>
#include <string>
#include <utility>

#include "ui/tables/column_widths.h"
#include "ui/list_views/list_measuring.h"
#include "ui/list_views/window_text.h"

namespace {

// The width the columns can fill: the client width as it will be once the
// vertical scroll bar has come or gone with the rows (it shows the old rows'
// state while redrawing is off).
int fillableWidth(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  ListRoom room;
  room.clientWidth = client.right - client.left;
  room.scrollBarShown = (GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0;
  room.rowsBeyondPage =
      SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0);
  room.scrollBarWidth = GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(list));
  return fillableListWidth(room);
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

// Every title shares its header with the arrow once its column is sorted.
void leaveRoomForSortArrows(HWND list, TableId table, int dpi, std::vector<int>& widths) {
  if (list == nullptr) return;
  const std::span<const ColumnSpec> columns = tableColumns(table);
  const ListMeasuringDc measuring(list);
  for (std::size_t i = 0; i < widths.size() && i < columns.size(); ++i) {
    widths[i] = sortedTitleColumnWidth(widths[i], measuring.width(columns[i].title),
                                       autoSizePadding(dpi), dpi);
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

}  // namespace

void setColumnWidth(HWND list, std::size_t column, int width) {
  SendMessageW(list, LVM_SETCOLUMNWIDTH, column, MAKELPARAM(width, 0));
}

void setStartingWidths(HWND list, TableId table, int dpi) {
  if (list == nullptr) return;
  const std::vector<int> widths = startingColumnWidths(table, dpi);
  for (std::size_t i = 0; i < widths.size(); ++i) setColumnWidth(list, i, widths[i]);
}

void stretchLastColumn(HWND list, std::size_t columns) {
  if (list == nullptr || columns == 0) return;
  std::vector<int> others;
  for (std::size_t i = 0; i + 1 < columns; ++i) {
    others.push_back(static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0)));
  }
  const int last = lastColumnWidth(others, naturalWidth(list, columns - 1), fillableWidth(list));
  if (SendMessageW(list, LVM_GETCOLUMNWIDTH, columns - 1, 0) != last) {
    setColumnWidth(list, columns - 1, last);
  }
}

void fitColumnsTo(HWND list, TableId table, int dpi, std::vector<int> widths,
                  const UserWidths& user) {
  if (widths.empty()) return;
  leaveRoomForSortArrows(list, table, dpi, widths);
  widths = withUserWidths(std::move(widths), user);
  for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
    if (SendMessageW(list, LVM_GETCOLUMNWIDTH, i, 0) != widths[i]) {
      setColumnWidth(list, i, widths[i]);
    }
  }
  keepNaturalWidth(list, widths.size() - 1, widths.back());
  stretchLastColumn(list, widths.size());
}

void keepUserWidth(HWND list, std::size_t columns, std::size_t column) {
  if (list == nullptr || columns == 0) return;
  if (column + 1 == columns) {
    const LRESULT width = SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0);
    keepNaturalWidth(list, column, static_cast<int>(width));
  }
  stretchLastColumn(list, columns);
}

namespace {

// Every column as wide as its widest text or title; the last one at least
// fills the list. An empty filler has no width of its own.
void fitHeldColumns(HWND list, std::size_t columns, bool lastIsFiller) {
  for (std::size_t i = 0; i < columns; ++i) setColumnWidth(list, i, LVSCW_AUTOSIZE_USEHEADER);
  // On the last column that auto-size fills the room left, scroll bar or not:
  // its texts' own width is wanted, the title kept whole below.
  if (!lastIsFiller) setColumnWidth(list, columns - 1, LVSCW_AUTOSIZE);
  keepTitlesWhole(list, lastIsFiller ? columns - 1 : columns);
  const int last = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, columns - 1, 0));
  keepNaturalWidth(list, columns - 1, lastIsFiller ? 0 : last);
  stretchLastColumn(list, columns);
}

}  // namespace

void fitTaxColumns(HWND taxList) {
  fitHeldColumns(taxList, tableColumns(TableId::Tax).size(), true);
}

void fitDividendCountryColumns(HWND list) {
  fitHeldColumns(list, tableColumns(TableId::DividendCountries).size(), false);
}

void fitSummaryLabels(HWND summaryList, int dpi) {
  const int width = startingColumnWidths(TableId::Summary, dpi).front();
  if (SendMessageW(summaryList, LVM_GETCOLUMNWIDTH, 0, 0) == width) return;
  setColumnWidth(summaryList, 0, width);
}
