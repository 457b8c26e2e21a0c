#pragma once
// The owner-data lists' cells, kinds and keyboard search, all from one row server.
#include <windows.h>
#include <commctrl.h>

#include "ui/dialog/dialog_state.h"
#include "ui/tables/row_kind.h"

// "Symbole", "Transakcje" and "Przepływy gotówki" are served from their sorted
// orders of the report's rows, "Otwarte pozycje" from the statement's
// positions; each cell is formatted when the list draws it.

// An owner-data list: its rows, not its items, know the texts and kinds.
bool isServedList(const MainDialog& dialog, HWND list);

// Answers LVN_GETDISPINFOW of an owner-data list: the cell formatted from the report.
void serveCellText(const MainDialog& dialog, HWND list, NMLVDISPINFOW& info);

// Answers LVN_ODFINDITEMW (typing in an owner-data list): the row whose first
// cell begins with the typed text, or -1.
LRESULT findTypedRow(const MainDialog& dialog, HWND list, const NMLVFINDITEMW& find);

// The kind of a shown row: from the report for an owner-data list, else from
// the item's lParam.
RowKind shownRowKind(const MainDialog& dialog, HWND list, int row);
