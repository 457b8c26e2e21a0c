#pragma once
// The list views of the five tables: columns, fills, the texts of the owner-data
// tables, and the column-click sort.
#include <windows.h>
#include <commctrl.h>

#include "ui/column_widths.h"
#include "ui/main_dialog.h"
#include "ui/row_kind.h"
#include "ui/sorted_table.h"

// Extended styles and columns of all five lists, once at set-up.
void setUpTableColumns(MainDialog& dialog);

// The rows an owner-data list shows; null for the summary and tax lists,
// which hold their items themselves.
const SortedTable* servedRows(const MainDialog& dialog, HWND list);

// Answers LVN_GETDISPINFOW of an owner-data list: the cell formatted from the report.
void serveCellText(const MainDialog& dialog, HWND list, NMLVDISPINFOW& info);

// Answers LVN_ODFINDITEMW (typing in an owner-data list): the row whose first
// cell begins with the typed text, or -1.
LRESULT findTypedRow(const MainDialog& dialog, HWND list, const NMLVFINDITEMW& find);

// The kind of a shown row: from the report for an owner-data list, else from
// the item's lParam.
RowKind shownRowKind(const MainDialog& dialog, HWND list, int row);

// Once per load: the widths of "Transakcje" and "Przepływy gotówki" from the
// widest texts of the whole statement, in the lists' font; forgets the text
// widths measured for the previous file.
void measureRecordWidths(MainDialog& dialog, const ColumnCandidates& trades,
                         const ColumnCandidates& cashFlows);

// LVN_COLUMNCLICK: sets or flips the table's sort key and shows the new order.
// The summary and tax lists ignore it.
void sortByColumn(MainDialog& dialog, HWND list, int column);
