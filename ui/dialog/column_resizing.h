#pragma once
// A column the user resizes in a table header: its width kept, the last column refitted.
#include <windows.h>

#include "ui/dialog/dialog_state.h"

// Posted when the user has let go of a divider or double-clicked it, so that
// the new width is read after the header and the list have set it (wParam:
// the table, lParam: the column).
inline constexpr UINT WM_COLUMN_RESIZED = WM_APP + 71;

// Whether `window` is the header of one of the tables.
bool isTableHeader(const MainDialog& dialog, HWND window);

// WM_NOTIFY from a table's header: HDN_ENDTRACK and HDN_DIVIDERDBLCLICK post
// WM_COLUMN_RESIZED; every other notification is left to the list (FALSE).
INT_PTR onTableHeaderNotify(MainDialog& dialog, const NMHDR& header, LPARAM lParam);

// WM_COLUMN_RESIZED: the column keeps the user's width until the next load,
// and the last column reaches the list's right edge again. The summary keeps
// the widths its fill gives it.
INT_PTR onColumnResized(MainDialog& dialog, WPARAM table, LPARAM column);
