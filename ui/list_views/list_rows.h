#pragma once
// The rows of a list that holds its items: new rows written in place, the first row brought into sight.
#include <windows.h>

#include "ui/tables/table_rows.h"

// The list comes to hold `wanted` with as few messages as the differences
// need; `shown` is what it held and becomes `wanted`. False when nothing changed.
bool updateRows(HWND list, TableRows& shown, TableRows wanted);

// The rebuilt rows are shown from the first one on: Windows drops the scroll
// position with the old items, Wine keeps it while redrawing is off.
void scrollToTop(HWND list);
