#pragma once
// The six tables' list views: their columns set up, their fills, and the column-click sort.
#include <windows.h>

#include "ui/tables/column_widths.h"
#include "ui/dialog/dialog_state.h"

// Extended styles and columns of all six lists, once at set-up, at dialog.dpi.
void setUpTableColumns(MainDialog& dialog);

// The summary and tax lists from the report, writing only the cells that changed;
// the tax fill brings the dividends by country with it.
void fillSummary(MainDialog& dialog);
void fillTax(MainDialog& dialog);

// "Otwarte pozycje": the positions the symbol filter keeps, in the sort key's order, shown.
void fillOpenPositions(MainDialog& dialog);

// The order of one of the sorted tables is set: show it.
void showSortedTable(MainDialog& dialog, TableId table);

// After a resize: the last column of each fitted table reaches the list's
// right edge again, or keeps its own width when there is less room.
void refitLastColumns(MainDialog& dialog);

// After a DPI change: the starting widths at the new dialog.dpi, and the
// fitted tables measured again with the new font.
void remeasureColumns(MainDialog& dialog);

// Once per load: the widths of "Transakcje", "Przepływy gotówki" and "Otwarte
// pozycje" from the widest texts of the whole statement (by table), in the
// lists' font; forgets the text widths measured for the previous file.
void measureRecordWidths(MainDialog& dialog, const std::array<ColumnCandidates, kTableCount>& widest);

// LVN_COLUMNCLICK: sets or flips the table's sort key and shows the new order.
// The summary and tax lists ignore it.
void sortByColumn(MainDialog& dialog, HWND list, int column);
