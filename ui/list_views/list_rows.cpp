// Writes only the cells, kinds and rows that differ into a list view that holds its items.
#include "ui/list_views/list_rows.h"

#include <commctrl.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "text/wide_view.h"

namespace {

// Item by item from row `first` on: the first cell with the row kind, then the others.
void addRows(HWND list, const TableRows& rows, std::size_t first) {
  const std::size_t count = rowCount(rows);
  for (std::size_t row = first; row < count; ++row) {
    std::u16string text(cellText(rows, row, 0));
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    // The current item count as the index puts the row at the end of the list.
    item.iItem = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = asWide(text);
    item.lParam = static_cast<LPARAM>(rowKind(rows, row));
    const auto index = SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // A failed insert leaves the list with fewer items than `shown` will claim; the count check in
    // the next updateRows notices that and rebuilds the list.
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

// The kind lives in the item's lParam, where addRows puts it too; the mask leaves the text
// untouched.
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
  // Item -1 applies the cleared state bits to every item at once.
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

bool updateRows(HWND list, TableRows& shown, TableRows wanted) {
  // `shown` can only serve as the base for differences while the list still holds that many rows;
  // otherwise both are emptied and every wanted row is written anew.
  const bool same = static_cast<std::size_t>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)) ==
                    rowCount(shown);
  if (!same) {
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    shown = TableRows{};
  }
  const RowsUpdate update = planRowsUpdate(shown, wanted);
  // Before the early return, so the selection goes even when no cell differs.
  clearSelection(list);
  if (changesNothing(update, shown, wanted)) return false;
  // From the end, so that a deletion does not shift the rows still to go: with 5 rows shown and 3
  // kept, item 4 goes first, then item 3. The surplus must be gone before addRows appends, or the
  // new rows would land behind the old ones.
  for (std::size_t row = rowCount(shown); row > update.keptRows; --row) {
    SendMessageW(list, LVM_DELETEITEM, row - 1, 0);
  }
  for (const CellPlace& cell : update.changedCells) {
    setCellText(list, cell.row, cell.column, cellText(wanted, cell.row, cell.column));
  }
  for (const std::size_t row : update.changedKinds) setRowKind(list, row, rowKind(wanted, row));
  addRows(list, wanted, update.keptRows);
  // Last, because the steps above still read their texts and kinds from `wanted`.
  shown = std::move(wanted);
  return true;
}

void scrollToTop(HWND list) {
  // An empty list has no item 0 to bring into view.
  if (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0)
    SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
}
