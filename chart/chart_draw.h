#pragma once
// Draws the chart, or its empty state, into any device context.
#include <windows.h>

#include "chart/chart_view.h"

// Every size (fonts, margins, pens, markers) follows `dpi`, the window's DPI.

// The full chart of the view's points in `client`, in the palette of view.dark.
void drawChart(const ChartView& view, HDC dc, const RECT& client, int dpi = 96);

// The state without data: its background and the invitation to load a file.
void drawChartWithoutData(const ChartView& view, HDC dc, const RECT& client, int dpi = 96);

// Whichever of the two the view calls for; shared by WM_PAINT and WM_PRINTCLIENT.
void renderChart(const ChartView& view, HDC dc, const RECT& client, int dpi = 96);

// The least client width at which the longest title, the PLN account's, shows
// whole beside the full legend, measured in `dc` with the chart's fonts.
int chartWidthHoldingTitle(HDC dc, int dpi = 96);
