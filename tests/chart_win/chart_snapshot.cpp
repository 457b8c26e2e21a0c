// Draws a workbook's chart in the light and the dark palette into two BMP files, for viewing and screenshots.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "analysis/report.h"
#include "chart/chart_data.h"
#include "chart/chart_window.h"
#include "chart_capture.h"
#include "statement/import.h"

// Usage: chart_snapshot <xlsx> <folder> [w h]

namespace {

// Turns a workbook into two chart pictures without showing a window. The statement is loaded and
// computed into one ChartView, which both snapshots share; each creates its own window, captures
// it and destroys it again.
bool snapshot(ChartView& view, bool dark, int width, int height, const std::wstring& path) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Created without WS_VISIBLE; PrintClient draws straight into the bitmap, so nothing has to be
  // on screen.
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr,
                                nullptr, instance, nullptr);
  const RECT area{0, 0, width, height};
  HWND chart = createChartWindow(parent, instance, area, view);
  if (chart == nullptr) return false;
  view.dark = dark;
  const Capture capture = captureWindow(chart, width, height, CaptureBy::PrintClient);
  // Takes the chart window down with it; the pixels are already copied into the capture.
  DestroyWindow(parent);
  return writeBmp(capture, path);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: chart_snapshot <workbook.xlsx> <folder> [width height]\n");
    return 2;
  }
  const int width = argc == 5 ? std::wcstol(argv[3], nullptr, 10) : 900;
  const int height = argc == 5 ? std::wcstol(argv[4], nullptr, 10) : 500;
  const std::wstring workbook = argv[1];
  // wchar_t is 16 bits wide on Windows, so copying unit by unit keeps the path's UTF-16 intact.
  const Statement statement = loadStatement(std::u16string(workbook.begin(), workbook.end()));
  if (!isLoaded(statement)) {
    std::fprintf(stderr, "the workbook cannot be read\n");
    return 1;
  }
  Report report;
  computeReport(statement, estimatePortfolioValue(statement, 0), u"", 0, report);
  ChartView view;
  setChartData(view, report);
  // Has to come before the first createChartWindow; one registration serves both snapshots.
  registerChartWindowClass(GetModuleHandleW(nullptr));
  const std::wstring folder = argv[2];
  const bool light = snapshot(view, false, width, height, folder + L"\\chart-light.bmp");
  // Run even if the light one failed, so one picture may exist although the exit code is 1.
  const bool dark = snapshot(view, true, width, height, folder + L"\\chart-dark.bmp");
  return light && dark ? 0 : 1;
}
