#pragma once
// The chart child window: its class, window procedure and double-buffered paint.
#include <windows.h>

#include "chart/chart_view.h"

inline constexpr wchar_t kChartWindowClass[] = L"QvmChartWnd";

// Registers "QvmChartWnd" once at start-up; a failure leaves the dialog without
// its chart and is not reported.
bool registerChartWindowClass(HINSTANCE instance);

// Creates the hidden chart child over `area` (parent client coordinates); the
// view's address is the creation parameter and the view gets the handle. Null on failure.
HWND createChartWindow(HWND parent, HINSTANCE instance, const RECT& area, ChartView& view);

LRESULT CALLBACK chartWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The WM_PAINT handler: draws into an off-screen bitmap, then copies it in one go.
void paintChart(HWND hwnd, const ChartView& view);

// After new data or a theme change: the next paint draws from the view again.
void invalidateChart(const ChartView& view);

// After new inflation figures: invalidated and painted at once.
void repaintChart(const ChartView& view);
