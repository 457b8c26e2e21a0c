// Puts the sort arrow on the sorted column's header item.
#include "ui/list_views/sort_arrows.h"

#include <commctrl.h>

// Walks the header's items and gives each the arrow sortArrowOf picks for its column. The format
// is read first so its other flags, such as the text alignment, survive the write.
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
    // Both flags go before one is set, so a change of direction cannot leave the two on together.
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
