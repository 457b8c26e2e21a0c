#pragma once
// The sort arrow in a list's header.
#include <windows.h>

#include "ui/tables/sort_order.h"

// The header's arrow on the sorted column, no arrow on the others; only the
// header items that change are set.
void showSortArrow(HWND list, const SortState& sort);
