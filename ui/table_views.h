#pragma once
// The six tables' list views: columns, fills, the owner-data tables' texts and the column-click sort.
#include <windows.h>
#include <commctrl.h>

#include "ui/column_widths.h"
#include "ui/main_dialog.h"
#include "ui/row_kind.h"

// Extended styles and columns of all six lists, once at set-up, at dialog.dpi.
void setUpTableColumns(MainDialog& dialog);

// The summary and tax lists from the report, writing only the cells that changed.
void fillSummary(MainDialog& dialog);
void fillTax(MainDialog& dialog);

// "Otwarte pozycje": the positions the symbol filter keeps, in the sort key's order, shown.
void fillOpenPositions(MainDialog& dialog);

// The sorted tables' orders are set: show them.
void showSymbols(MainDialog& dialog);
void showTrades(MainDialog& dialog);
void showCashFlows(MainDialog& dialog);

// After a resize: the last column of each fitted table reaches the list's
// right edge again, or keeps its own width when there is less room.
void refitLastColumns(MainDialog& dialog);

// After a DPI change: the starting widths at the new dialog.dpi, and the
// fitted tables measured again with the new font.
void remeasureColumns(MainDialog& dialog);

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

// Once per load: the widths of "Transakcje", "Przepływy gotówki" and "Otwarte pozycje" from the
// widest texts of the whole statement, in the lists' font; forgets the text
// widths measured for the previous file.
void measureRecordWidths(MainDialog& dialog, const ColumnCandidates& trades,
                         const ColumnCandidates& cashFlows, const ColumnCandidates& open);

// LVN_COLUMNCLICK: sets or flips the table's sort key and shows the new order.
// The summary and tax lists ignore it.
void sortByColumn(MainDialog& dialog, HWND list, int column);
