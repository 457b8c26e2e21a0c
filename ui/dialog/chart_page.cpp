// Places, shows and feeds the chart child of the main dialog.
#include "ui/dialog/chart_page.h"

#include <memory>
#include <utility>

#include "chart/chart_data.h"
#include "chart/chart_window.h"
#include "cpi/cpi_update.h"
#include "ui/decisions/tab_pages.h"

// Without a summary list the rectangle stays empty and the chart is created with no size.
void createChartChild(MainDialog& dialog) {
  RECT area{};
  if (const HWND summaryList = tableList(dialog, TableId::Summary)) {
    GetWindowRect(summaryList, &area);
    // A child is placed in its parent's client coordinates, while GetWindowRect gives screen ones;
    // the RECT is converted as its two corner points.
    MapWindowPoints(nullptr, dialog.hwnd, reinterpret_cast<POINT*>(&area), 2);
  }
  dialog.chart.hwnd = createChartWindow(dialog.hwnd, dialog.instance, area, dialog.chart);
}

void showChartPage(MainDialog& dialog) {
  if (dialog.chart.hwnd == nullptr) return;
  const bool shown = isPageShown(Page::Chart, dialog.currentTab);
  ShowWindow(dialog.chart.hwnd, shown ? SW_SHOW : SW_HIDE);
  if (shown) repaintChart(dialog.chart);
}

void updateChartData(MainDialog& dialog) {
  dialog.chart.currency = dialog.statement.currency;
  setChartData(dialog.chart, dialog.report);
  invalidateChart(dialog.chart);
}

INT_PTR onCpiReady(MainDialog& dialog, LPARAM table) {
  // Ownership is taken before any test, so the table is freed on every way out.
  const std::unique_ptr<CpiTable> owned = takeCpiTable(table);
  if (owned == nullptr || !cpiTableHasFigures(*owned)) return TRUE;
  // The entries and the source are moved out of the table; the chart is repainted only when it
  // reports that it took them.
  if (takeCpiFigures(dialog.chart, std::move(owned->entries), std::move(owned->source))) {
    repaintChart(dialog.chart);
  }
  return TRUE;
}
