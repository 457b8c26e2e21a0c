// Keeps a width the user set in a table's header and refits the last column after it.
#include "ui/dialog/column_resizing.h"

#include <commctrl.h>

#include <cstddef>
#include <optional>

#include "ui/list_views/column_fitting.h"

namespace {

// Null for a list that does not exist, which is why tableOfHeader turns a null window away first:
// it would match such a list.
HWND headerOf(HWND list) {
  return list != nullptr ? reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0))
                         : nullptr;
}

std::optional<TableId> tableOfHeader(const MainDialog& dialog, HWND window) {
  if (window == nullptr) return std::nullopt;
  for (const TableView& view : tableViews()) {
    if (headerOf(tableList(dialog, view.table)) == window) return view.table;
  }
  return std::nullopt;
}

// A header sends the A or the W form of a notification depending on its parent's answer to
// WM_NOTIFYFORMAT, so both are accepted.
bool isUserResize(UINT code) {
  return code == HDN_ENDTRACKW || code == HDN_ENDTRACKA || code == HDN_DIVIDERDBLCLICKW ||
         code == HDN_DIVIDERDBLCLICKA;
}

}  // namespace

bool isTableHeader(const MainDialog& dialog, HWND window) {
  return tableOfHeader(dialog, window).has_value();
}

INT_PTR onTableHeaderNotify(MainDialog& dialog, const NMHDR& header, LPARAM lParam) {
  if (!isUserResize(header.code)) return FALSE;
  const std::optional<TableId> table = tableOfHeader(dialog, header.hwndFrom);
  // lParam points to an NMHEADERW only for the header's own codes, hence the test of the code
  // above. iItem lies at the same place in the A form.
  const int column = reinterpret_cast<const NMHEADERW*>(lParam)->iItem;
  if (!table || column < 0) return FALSE;
  PostMessageW(dialog.hwnd, WM_COLUMN_RESIZED, static_cast<WPARAM>(*table), column);
  return FALSE;  // the header and the list go on with their own handling
}

INT_PTR onColumnResized(MainDialog& dialog, WPARAM table, LPARAM column) {
  // The numbers are tested again because the message was queued: a load handled in between may
  // have taken a column out, and index 6 is past the end of a table with 6 columns left.
  if (table >= kTableCount || column < 0) return TRUE;
  const auto id = static_cast<TableId>(table);
  if (id == TableId::Summary) return TRUE;
  TableState& state = tableState(dialog, id);
  const auto index = static_cast<std::size_t>(column);
  const std::size_t columns = state.columns.size();
  if (state.list == nullptr || index >= columns) return TRUE;
  // Read before keepUserWidth changes widths in the list, so that what is remembered is the width
  // the user set.
  const int width = static_cast<int>(SendMessageW(state.list, LVM_GETCOLUMNWIDTH, index, 0));
  rememberUserWidth(state.userWidths, columns, index, width);
  keepUserWidth(state.list, columns, index);
  return TRUE;
}
