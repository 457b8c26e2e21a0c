// The "Wykres" page of the real dialog: the chart child's place, visibility and data, and its updates.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "chart/chart_view.h"
#include "chart/chart_window.h"
#include "cpi/cpi_cache_file.h"
#include "cpi/cpi_source.h"
#include "cpi/cpi_update.h"
#include "dialog_harness.h"
#include "text/wide_view.h"
#include "ui/dialog/main_dialog.h"
#include "ui/decisions/tab_pages.h"

// The chart's data is checked after a load, a failed load and a resize; then come the inflation
// figures of a WM_CPI_READY, the dialog's own update from a cache file, and a dialog whose chart
// class is missing.

namespace {

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string rectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// The view the dialog's chart should hold for `report` and delivered figures.
ChartView expectedChart(const Report& report, const std::vector<CpiEntry>& entries,
                        const std::u16string& source) {
  ChartView view;
  view.cpiEntries = entries;
  view.cpiSource = source;
  setChartData(view, report);
  return view;
}

void expectSamePoints(const ChartView& actual, const ChartView& expected) {
  ASSERT_EQ(actual.points.size(), expected.points.size());
  for (std::size_t i = 0; i < expected.points.size(); ++i) {
    EXPECT_EQ(actual.points[i].year, expected.points[i].year);
    EXPECT_DOUBLE_EQ(actual.points[i].result, expected.points[i].result);
    EXPECT_DOUBLE_EQ(actual.points[i].cumulativeContribution,
                     expected.points[i].cumulativeContribution);
    EXPECT_DOUBLE_EQ(actual.points[i].benchmarkGain, expected.points[i].benchmarkGain);
  }
  EXPECT_DOUBLE_EQ(actual.avgCpi, expected.avgCpi);
  EXPECT_EQ(actual.cpiSource, expected.cpiSource);
  EXPECT_EQ(actual.hasData, expected.hasData);
}

bool sameEntries(const std::vector<CpiEntry>& a, const std::vector<CpiEntry>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].year != b[i].year || a[i].rate != b[i].rate) return false;
  }
  return true;
}

const std::vector<CpiEntry> kDelivered = {{2020, 0.5}, {2021, 0.25}, {2021, 0.9}, {2022, 0.1}};

class ChartPageTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (dialog != nullptr) DestroyWindow(dialog);
  }

  // Waits for the dialog's own inflation update to end and its message to be
  // handled, so that no figures arrive later by themselves.
  void open() {
    dialog = openDialog(state);
    ASSERT_NE(dialog, nullptr) << "the dialog could not be created (is there a display?)";
    for (int wait = 0; wait < 400 && state.cpiUpdateRunning->load(); ++wait) Sleep(25);
    ASSERT_FALSE(state.cpiUpdateRunning->load()) << "the inflation update did not end";
    pumpMessages(dialog);
  }

  void load() {
    workbook = windowsPath(writeAccountWorkbook("chart-account.xlsx"));
    loadAndWait(dialog, state, workbook);
  }

  void selectTab(Page page) {
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    sendNotify(dialog, state.tabs, TCN_SELCHANGE);
    pumpMessages(dialog);
  }

  // Sent as the update thread posts it; the dialog owns the table from then on.
  void deliver(CpiTable* table) {
    SendMessageW(dialog, WM_CPI_READY, 0, reinterpret_cast<LPARAM>(table));
    pumpMessages(dialog);
  }

  Report shownReport() const { return expectedReport(workbook, state.report.portfolioValue, u"", 0); }

  MainDialog state;
  HWND dialog = nullptr;
  std::u16string workbook;
};

TEST_F(ChartPageTest, TheChartSitsOnTheTableAreaAndShowsOnlyOnItsTab) {
  open();
  const HWND chart = state.chart.hwnd;
  ASSERT_NE(chart, nullptr);
  wchar_t className[64] = {};
  GetClassNameW(chart, className, 64);
  EXPECT_STREQ(className, kChartWindowClass);
  EXPECT_EQ(GetParent(chart), dialog);
  EXPECT_FALSE(IsWindowVisible(chart));
  EXPECT_TRUE(sameRect(childRect(dialog, chart), childRect(dialog, tableList(state, TableId::Summary))));

  selectTab(Page::Chart);
  EXPECT_TRUE(IsWindowVisible(chart));
  for (HWND list : {tableList(state, TableId::Summary), tableList(state, TableId::Symbols), tableList(state, TableId::Trades), tableList(state, TableId::CashFlows),
                    tableList(state, TableId::Tax)}) {
    EXPECT_FALSE(IsWindowVisible(list));
  }
  selectTab(Page::Trades);
  EXPECT_FALSE(IsWindowVisible(chart));
  EXPECT_TRUE(IsWindowVisible(tableList(state, TableId::Trades)));

  // A resize moves the chart with the tables.
  selectTab(Page::Chart);
  RECT window{};
  GetWindowRect(dialog, &window);
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 170,
               window.bottom - window.top + 90, SWP_NOMOVE | SWP_NOZORDER);
  pumpMessages(dialog);
  const RECT chartRect = childRect(dialog, chart);
  const RECT listRect = childRect(dialog, tableList(state, TableId::Trades));
  EXPECT_TRUE(sameRect(chartRect, listRect)) << rectText(chartRect) << " / " << rectText(listRect);
  EXPECT_TRUE(IsWindowVisible(chart));
}

TEST_F(ChartPageTest, EveryRecalculationFeedsTheChartAndAFailedLoadKeepsIt) {
  open();
  EXPECT_FALSE(state.chart.hasData);
  load();
  ASSERT_TRUE(state.chart.hasData);
  expectSamePoints(state.chart, expectedChart(shownReport(), {}, u""));
  EXPECT_EQ(state.chart.cpiSource, cpiSourceLabel(CpiSource::BuiltIn, 0));
  EXPECT_EQ(state.chart.years.front().year, 2020);  // the first deposit widens the span
  EXPECT_EQ(state.chart.years.back().year, 2023);

  // A one-year report.
  SendMessageW(state.yearCombo, CB_SETCURSEL, 1, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(204, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(state.yearCombo));
  pumpMessages(dialog);
  ASSERT_TRUE(state.report.valid);
  EXPECT_DOUBLE_EQ(state.chart.xirr, state.report.xirr);
  EXPECT_DOUBLE_EQ(state.chart.totalProfit, state.report.totalProfit);
  EXPECT_DOUBLE_EQ(state.chart.netContribution, state.report.netDeposited);

  // A failed load leaves the previous workbook on every page, the chart's included.
  const ChartView before = state.chart;
  loadAndWait(dialog, state, windowsPath(writeAccountWorkbook("chart-account.xlsx") + ".missing"));
  EXPECT_TRUE(state.chart.hasData);
  expectSamePoints(state.chart, before);
  EXPECT_GT(SendMessageW(tableList(state, TableId::Summary), LVM_GETITEMCOUNT, 0, 0), 0);  // the tables stay
}

TEST_F(ChartPageTest, DeliveredFiguresReplaceTheChartsAndOthersChangeNothing) {
  open();
  // Before any file: the figures are kept for later, nothing is drawn.
  deliver(new CpiTable{true, u"test early", {{2021, 0.3}}});
  EXPECT_EQ(state.chart.cpiSource, u"test early");
  EXPECT_FALSE(state.chart.hasData);

  load();
  const ChartView before = state.chart;
  // Null, no data, or no entries: nothing changes.
  deliver(nullptr);
  deliver(new CpiTable{false, u"ignored", kDelivered});
  deliver(new CpiTable{true, u"ignored", {}});
  expectSamePoints(state.chart, before);
  EXPECT_TRUE(sameEntries(state.chart.cpiEntries, before.cpiEntries));

  // Figures from the cache or the web: the benchmark is recomputed with them
  // (the first of two figures for one year counts).
  deliver(new CpiTable{true, u"test delivered", kDelivered});
  EXPECT_TRUE(sameEntries(state.chart.cpiEntries, kDelivered));
  expectSamePoints(state.chart, expectedChart(shownReport(), kDelivered, u"test delivered"));
  EXPECT_NE(state.chart.points.back().benchmarkGain, before.points.back().benchmarkGain);

  // They survive the next load.
  load();
  expectSamePoints(state.chart, expectedChart(shownReport(), kDelivered, u"test delivered"));
}

// The dialog's own update, with the web off, serves the cache file of the
// prefix's roaming application-data folder. This test owns that file while it runs.
TEST_F(ChartPageTest, TheDialogsOwnUpdateBringsTheCachedFigures) {
  const std::u16string cache = cpiCachePath();
  ASSERT_FALSE(cache.empty());
  const std::filesystem::path cacheFile(asWide(cache));
  std::error_code ignored;
  std::filesystem::remove(cacheFile, ignored);
  const std::vector<CpiEntry> cached = {{2020, 0.031}, {2021, 0.061}, {2022, 0.171},
                                        {2023, 0.121}, {2024, 0.041}};
  ASSERT_TRUE(writeCpiCache(cache, cached));

  open();
  std::filesystem::remove(cacheFile, ignored);
  load();
  ASSERT_FALSE(state.chart.cpiEntries.empty()) << "no WM_CPI_READY with the cache's figures";
  for (const CpiEntry& entry : cached) {
    EXPECT_DOUBLE_EQ(lookupCpiRate(state.chart, entry.year), entry.rate) << entry.year;
  }
  EXPECT_EQ(state.chart.cpiSource, cpiSourceLabel(CpiSource::FreshCache, 2024));
  expectSamePoints(state.chart,
                   expectedChart(shownReport(), state.chart.cpiEntries, state.chart.cpiSource));
}

// The update may post its table just before the dialog closes: the table is
// then freed with the window, not left in a queue that nobody reads. Its
// figures are large enough to lie in memory of their own, which goes back to
// the system when they are freed.
TEST_F(ChartPageTest, ATablePostedJustBeforeTheCloseIsFreed) {
  open();
  auto table = std::make_unique<CpiTable>(CpiTable{true, u"posted at the close", kDelivered});
  table->entries.resize(std::size_t{4} << 20);
  const void* figures = table->entries.data();
  ASSERT_TRUE(PostMessageW(dialog, WM_CPI_READY, 0, reinterpret_cast<LPARAM>(table.get())));
  (void)table.release();  // the dialog's now
  DestroyWindow(dialog);
  dialog = nullptr;
  MEMORY_BASIC_INFORMATION region{};
  ASSERT_NE(VirtualQuery(figures, &region, sizeof region), 0u);
  EXPECT_NE(region.State, static_cast<DWORD>(MEM_COMMIT)) << "the posted table was never freed";
}

TEST_F(ChartPageTest, WithoutTheChartClassTheDialogStillWorks) {
  prepareWindowThread();  // registers the class, which this test then removes
  ASSERT_TRUE(UnregisterClassW(kChartWindowClass, GetModuleHandleW(nullptr)));
  open();
  EXPECT_EQ(state.chart.hwnd, nullptr);
  load();
  EXPECT_TRUE(state.chart.hasData);
  selectTab(Page::Chart);
  EXPECT_EQ(state.currentTab, static_cast<int>(Page::Chart));
  EXPECT_FALSE(IsWindowVisible(tableList(state, TableId::Summary)));
  deliver(new CpiTable{true, u"test delivered", kDelivered});
  EXPECT_TRUE(sameEntries(state.chart.cpiEntries, kDelivered));
  ASSERT_TRUE(registerChartWindowClass(GetModuleHandleW(nullptr)));
}

}  // namespace
