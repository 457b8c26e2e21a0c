#pragma once
// The "Wykres" page of the dialog: the chart child over the table area, shown with its tab.
#include <windows.h>

#include "ui/dialog/dialog_state.h"

// The chart is fed after every recalculation and by the inflation update.

// Creates the hidden chart child over the summary list's rectangle. When the
// class is missing the handle stays null and the page stays empty.
void createChartChild(MainDialog& dialog);

// Shows the chart on its tab (painted at once) and hides it on the others.
void showChartPage(MainDialog& dialog);

// The chart's series from the dialog's current report.
void updateChartData(MainDialog& dialog);

// WM_CPI_READY: takes the update's table (lParam, may be null) and frees it;
// figures that came from the cache or the web replace the chart's. TRUE always.
INT_PTR onCpiReady(MainDialog& dialog, LPARAM table);
