// The chart window under a real window system: class, messages and the drawn pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/report.h"
#include "chart/chart_data.h"
#include "chart/chart_draw.h"
#include "chart/chart_layout.h"
#include "chart/chart_style.h"
#include "chart/chart_window.h"
#include "chart_capture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
// The layout functions get the same rectangle the window is sized to, so the positions they
// compute can be used directly as capture coordinates.
constexpr ChartRect kClient{0, 0, kWidth, kHeight};

HINSTANCE instance() { return GetModuleHandleW(nullptr); }

std::string colorText(const ChartColor& c) {
  return "RGB(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
         std::to_string(c.blue) + ")";
}

// Comparing the colours as text makes a failure print both RGB values and the position instead of
// raw bytes. The coordinates appear twice in the expansion, so pass expressions without side
// effects.
#define EXPECT_COLOR(capture, x, y, expected)                                     \
  EXPECT_EQ(colorText((capture).at((x), (y))), colorText(expected)) << "at (" << (x) << ", " \
                                                                     << (y) << ")"

YearSummary yearNet(std::int32_t year, double net) {
  YearSummary y;
  y.year = year;
  y.net = net;
  return y;
}

// A gain of 1000 in 2021 and a loss of 600 in 2022, no deposits: the benchmark
// stays on the zero line.
Report gainThenLoss() {
  // The running total goes from 1000 to 400 (1000 - 600), which matches totalProfit and keeps the
  // cumulative points above zero while the second bar hangs below it.
  Report report;
  report.valid = true;
  report.firstTradeYear = 2021;
  report.lastTradeYear = 2022;
  report.years = {yearNet(2021, 1000), yearNet(2022, -600)};
  report.xirr = 0.05;
  report.totalProfit = 400;
  return report;
}

// Every year with a result of 0 and no money moved: nothing to scale the plot by.
Report flatReport() {
  Report report;
  report.valid = true;
  report.firstTradeYear = 2023;
  report.lastTradeYear = 2024;
  report.years = {yearNet(2023, 0), yearNet(2024, 0)};
  return report;
}

// The parameter is the dark flag, so each TEST_P body runs once per palette. A test gets a fresh
// view, parent and chart window; only the window class is shared by the suite.
class ChartWindowTest : public testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() { registerChartWindowClass(instance()); }

  void SetUp() override {
    view_.dark = GetParam();
    // STATIC is a system class and needs no registration. Without WS_VISIBLE the popup stays
    // hidden, so tests that depend on WM_PAINT have to show both windows themselves.
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, instance(), nullptr);
    ASSERT_NE(parent_, nullptr);
    const RECT area{0, 0, kWidth, kHeight};
    chart_ = createChartWindow(parent_, instance(), area, view_);
    ASSERT_NE(chart_, nullptr);
    // This is a copy for the palette chosen at setup. A test that flips view_.dark later must ask
    // chartPalette again instead of using it.
    palette_ = chartPalette(view_.dark);
  }

  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, hence the null check. Destroying the
    // parent destroys the chart too, while view_, which the chart points to, is still alive.
    if (parent_ != nullptr) DestroyWindow(parent_);
  }

  // PrintClient draws straight into a bitmap, so this works while the window is hidden. The window
  // takes the given size and keeps it for later calls in the same test.
  Capture render(int width = kWidth, int height = kHeight) {
    return captureWindow(chart_, width, height, CaptureBy::PrintClient);
  }

  // The colours of the runs at least 10 pixels long on one row, left to right.
  std::vector<ChartSeries> seriesRunsOnRow(const Capture& capture, int y) const {
    // Matching is by exact colour, so blended pixels at text or line edges belong to no series.
    // The series are found by colour alone, which requires the four palette entries to differ.
    const std::vector<std::pair<ChartSeries, ChartColor>> colours = {
        {ChartSeries::Gain, palette_.gain},
        {ChartSeries::Loss, palette_.loss},
        {ChartSeries::Cumulative, palette_.cumulative},
        {ChartSeries::Inflation, palette_.inflation}};
    std::vector<ChartSeries> runs;
    int x = 0;
    while (x < capture.width) {
      const ChartColor c = capture.at(x, y);
      int end = x;
      while (end < capture.width && capture.at(end, y) == c) ++end;
      // The length limit drops thin strokes such as letters: a run from x = 40 to end = 52 is 12
      // pixels and counts, one of 9 does not. Two separate runs of one colour are reported twice.
      if (end - x >= 10) {
        for (const auto& [series, colour] : colours) {
          if (c == colour) runs.push_back(series);
        }
      }
      // The inner loop accepts at least the pixel at x itself, so end is past x and the scan moves
      // forward on every turn.
      x = end;
    }
    return runs;
  }

  ChartView view_;
  HWND parent_ = nullptr;
  HWND chart_ = nullptr;
  ChartPalette palette_;
};

// The window stores the address of the view, not a copy. That is why tests can change view_ after
// creation and see the effect, and why the view must stay at the same address while the window
// exists.
TEST_P(ChartWindowTest, CreationHandsTheWindowItsViewAndKeepsItHidden) {
  EXPECT_EQ(view_.hwnd, chart_);
  EXPECT_EQ(GetWindowLongPtrW(chart_, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&view_));
  EXPECT_FALSE(IsWindowVisible(chart_));
  EXPECT_EQ(GetParent(chart_), parent_);
  wchar_t name[32] = {};
  GetClassNameW(chart_, name, 32);
  EXPECT_EQ(std::wstring(name), L"QvmChartWnd");
}

// The expected places come from the same layout functions, fed with the points setChartData
// stored. The test therefore checks that the drawing follows the layout, not that the layout
// itself is right.
TEST_P(ChartWindowTest, AGainBarStandsAboveTheZeroLineAndALossBarBelowIt) {
  setChartData(view_, gainThenLoss());
  const Capture capture = render();
  const ChartPlot plot = chartPlotArea(kClient);
  const ChartValueRange range = chartValueRange(view_.points);
  const int zero = chartZeroLine(plot, range).y;
  const std::vector<ChartSlot> slots = chartSlots(plot, range, view_.points);
  ASSERT_EQ(slots.size(), 2u);

  const ChartRect gain = slots[0].bar;
  const int gainX = gain.left + 1;  // left of the lines, which start at the centre
  EXPECT_COLOR(capture, gainX, (gain.top + gain.bottom) / 2, palette_.gain);
  EXPECT_COLOR(capture, gainX, gain.top, palette_.gain);
  EXPECT_COLOR(capture, gainX, zero - 1, palette_.gain);
  // A bar's top row is painted and its bottom row is exclusive, so the probes sit at top and
  // bottom - 1. Those for the background keep two or three pixels away, leaving room for the zero
  // line's thickness.
  EXPECT_COLOR(capture, gainX, gain.top - 2, palette_.background);
  EXPECT_COLOR(capture, gainX, zero + 3, palette_.background);

  const ChartRect loss = slots[1].bar;
  const int lossX = loss.right - 2;  // right of the last point
  EXPECT_COLOR(capture, lossX, (loss.top + loss.bottom) / 2, palette_.loss);
  EXPECT_COLOR(capture, lossX, zero + 1, palette_.loss);
  EXPECT_COLOR(capture, lossX, loss.bottom - 1, palette_.loss);
  EXPECT_COLOR(capture, lossX, loss.bottom + 2, palette_.background);
  EXPECT_COLOR(capture, lossX, zero - 3, palette_.background);
}

TEST_P(ChartWindowTest, BackgroundLinesAndMarkersTakeThePalettesColours) {
  setChartData(view_, gainThenLoss());
  const Capture capture = render();
  const ChartPlot plot = chartPlotArea(kClient);
  const ChartValueRange range = chartValueRange(view_.points);
  const int zero = chartZeroLine(plot, range).y;
  const std::vector<ChartSlot> slots = chartSlots(plot, range, view_.points);
  ASSERT_EQ(slots.size(), 2u);

  EXPECT_COLOR(capture, 1, 1, palette_.background);
  EXPECT_COLOR(capture, 2, 24, palette_.background);
  EXPECT_COLOR(capture, kWidth - 1, kHeight - 1, palette_.background);
  // Two pixels inside the frame lies before the first bar, so nothing but the zero line crosses
  // this point.
  EXPECT_COLOR(capture, plot.x0 + 2, zero, palette_.zeroLine);
  EXPECT_COLOR(capture, plot.x0, plot.y0 + 5, palette_.grid);  // the frame's left edge
  EXPECT_COLOR(capture, plot.x0 + plot.width / 2, plot.y0, palette_.grid);
  EXPECT_COLOR(capture, slots[0].x, slots[0].cumulativeY, palette_.cumulative);
  EXPECT_COLOR(capture, slots[1].x, slots[1].cumulativeY, palette_.cumulative);
  // With no deposits the benchmark runs along the zero line, so finding the inflation colour here
  // also shows that the benchmark is drawn after the zero line, on top of it.
  EXPECT_COLOR(capture, slots[1].x, slots[1].benchmarkY, palette_.inflation);

  const ChartInfoBox box = chartInfoBox(kClient);
  EXPECT_COLOR(capture, box.box.left + 2, box.box.bottom - 2, palette_.infoBox);
  EXPECT_COLOR(capture, box.box.right - 2, box.box.bottom - 2, palette_.infoBox);
  // The top row of the box has the grid colour while its inside has the infoBox fill, so this
  // probe proves the border.
  EXPECT_COLOR(capture, kWidth / 2, box.box.top, palette_.grid);
}

TEST_P(ChartWindowTest, TheLegendReadsGainLossCumulativeInflation) {
  setChartData(view_, gainThenLoss());
  const Capture capture = render();
  // Row 12 cuts through the legend's colour samples. Comparing whole lists checks the order and
  // also that no series is missing or repeated.
  EXPECT_EQ(seriesRunsOnRow(capture, 12),
            (std::vector<ChartSeries>{ChartSeries::Gain, ChartSeries::Loss,
                                      ChartSeries::Cumulative, ChartSeries::Inflation}));
}

TEST_P(ChartWindowTest, TextIsDrawnInTheTextColour) {
  setChartData(view_, gainThenLoss());
  const Capture capture = render();
  const ChartRect title = chartTitleRect(kClient);
  int textPixels = 0;
  for (int y = title.top; y < title.bottom; ++y) {
    for (int x = title.left; x < title.left + 200; ++x) {
      // Font smoothing blends the edges of letters with the background, so only fully covered
      // pixels match. The test asks for more than 20 of them rather than for an exact shape, which
      // would depend on the font.
      if (capture.at(x, y) == palette_.text) ++textPixels;
    }
  }
  EXPECT_GT(textPixels, 20);
}

TEST_P(ChartWindowTest, WithoutDataTheWindowInvitesToLoadAFile) {
  // setChartData is not called, so the view is still in its initial state and the window fills
  // itself with emptyBackground instead of background.
  const Capture capture = render();
  EXPECT_COLOR(capture, 0, 0, palette_.emptyBackground);
  EXPECT_COLOR(capture, kWidth - 1, kHeight - 1, palette_.emptyBackground);
  int hintPixels = 0;
  int otherPixels = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const ChartColor c = capture.at(x, y);
      if (c == palette_.emptyBackground) continue;
      // The band covers rows 189 to 211 and columns 101 to 539 of the 640 x 400 client. Blended
      // text pixels inside it are ignored, but outside it a single pixel that differs from the
      // background fails the test.
      const bool nearMiddle = y > kHeight / 2 - 12 && y < kHeight / 2 + 12 && x > 100 &&
                              x < kWidth - 100;
      if (!nearMiddle) ++otherPixels;
      if (nearMiddle && c == palette_.hint) ++hintPixels;
    }
  }
  EXPECT_GT(hintPixels, 20);
  EXPECT_EQ(otherPixels, 0);
}

TEST_P(ChartWindowTest, FlatDataShowsTheTitleAndAHintButNoPlotLegendOrInfoBox) {
  setChartData(view_, flatReport());
  // Years whose results are all 0 still count as data. This separates the flat state, with title
  // and hint, from the empty state, which has its own background colour.
  ASSERT_TRUE(view_.hasData);
  const Capture capture = render();
  const ChartPlot plot = chartPlotArea(kClient);
  EXPECT_COLOR(capture, 1, 1, palette_.background);
  EXPECT_TRUE(seriesRunsOnRow(capture, 12).empty());
  const ChartInfoBox box = chartInfoBox(kClient);
  EXPECT_COLOR(capture, box.box.left + 2, box.box.bottom - 2, palette_.background);
  // The frame's left edge would pass through this point if the plot were drawn, so plain
  // background here means there is no frame.
  EXPECT_COLOR(capture, plot.x0, plot.y0 + plot.height - 5, palette_.background);
  int hintPixels = 0;
  // Starting at the opposite ends lets the first hit set both limits. With no hint pixel at all,
  // bottom - top is -400 and the height check below fails as well.
  int top = kHeight;
  int bottom = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!(capture.at(x, y) == palette_.hint)) continue;
      ++hintPixels;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  EXPECT_GT(hintPixels, 20);
  // Two lines, centred in the plot.
  EXPECT_GT(bottom - top, 16);
  EXPECT_NEAR((top + bottom) / 2, plot.y0 + plot.height / 2, 4);
}

TEST_P(ChartWindowTest, ATooSmallWindowShowsOnlyBackgroundAndTitle) {
  setChartData(view_, gainThenLoss());
  const Capture capture = render(96, 300);  // a plot 18 pixels wide
  int foreign = 0;
  // Rows 0 to 22 hold the title and are skipped; below them neither frame, bars nor info box may
  // leave a pixel.
  for (int y = 23; y < 300; ++y) {
    for (int x = 0; x < 96; ++x) {
      if (!(capture.at(x, y) == palette_.background)) ++foreign;
    }
  }
  EXPECT_EQ(foreign, 0);
}

TEST_P(ChartWindowTest, APaletteChangeShowsAtTheNextPaint) {
  setChartData(view_, gainThenLoss());
  // Only the flag changes, with no message to the window, so the palette must be looked up at each
  // paint. The expected colour is fetched anew because palette_ still holds the old palette.
  view_.dark = !view_.dark;
  const Capture capture = render();
  EXPECT_COLOR(capture, 1, 1, chartPalette(view_.dark).background);
}

TEST_P(ChartWindowTest, PaintAndPrintWindowDrawTheSamePixelsAsPrintClient) {
  setChartData(view_, gainThenLoss());
  // Windows sends WM_PAINT only to a visible window whose parent is visible too. SHOWNOACTIVATE
  // shows them without taking the focus from whatever is active.
  ShowWindow(parent_, SW_SHOWNOACTIVATE);
  ShowWindow(chart_, SW_SHOWNOACTIVATE);
  const Capture printed = render();
  const Capture painted = captureWindow(chart_, kWidth, kHeight, CaptureBy::Screen);
  const Capture window = captureWindow(chart_, kWidth, kHeight, CaptureBy::PrintWindow);
  ASSERT_EQ(printed.pixels.size(), painted.pixels.size());
  // EXPECT_TRUE on the comparison keeps a failure short; EXPECT_EQ would try to print the pixel
  // vectors.
  EXPECT_TRUE(printed.pixels == painted.pixels);
  EXPECT_TRUE(printed.pixels == window.pixels);
}

TEST_P(ChartWindowTest, InvalidationLeavesAnUpdateRegionThatThePaintClears) {
  setChartData(view_, gainThenLoss());
  ShowWindow(parent_, SW_SHOWNOACTIVATE);
  ShowWindow(chart_, SW_SHOWNOACTIVATE);
  // Showing the window leaves a pending paint. It has to be flushed first, or the later checks
  // could not tell it from the effect of invalidateChart.
  UpdateWindow(chart_);
  EXPECT_FALSE(GetUpdateRect(chart_, nullptr, FALSE));
  invalidateChart(view_);
  EXPECT_TRUE(GetUpdateRect(chart_, nullptr, FALSE));
  repaintChart(view_);
  EXPECT_FALSE(GetUpdateRect(chart_, nullptr, FALSE));
  // Shrinking a window exposes no new area, so the pending update comes from CS_HREDRAW, which
  // invalidates the whole client area when the width changes. Without that style the old, wider
  // drawing would stay.
  SetWindowPos(chart_, nullptr, 0, 0, kWidth - 10, kHeight, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_TRUE(GetUpdateRect(chart_, nullptr, FALSE));
}

TEST_P(ChartWindowTest, EraseBackgroundDrawsNothing) {
  setChartData(view_, gainThenLoss());
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  // A new memory DC holds only a 1 x 1 monochrome bitmap, so a colour bitmap is selected to give
  // the marker pixel somewhere to live.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  SetPixel(memory, 3, 3, RGB(1, 2, 3));
  // Returning 1 tells Windows that the background is dealt with. The marker pixel shows that
  // nothing was filled, which would flicker before the real paint covers it.
  EXPECT_EQ(SendMessageW(chart_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0), 1);
  EXPECT_EQ(GetPixel(memory, 3, 3), RGB(1, 2, 3));
  // A bitmap cannot be deleted while a DC holds it, so the old one goes back in first.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// How many more GDI objects the process could make now: brushes are made until
// the handle table is full, then all deleted again.
int freeGdiHandles() {
  // Counting what is still free catches leaks of any GDI type, since pens, brushes, fonts and
  // bitmaps draw on one quota. The brushes are released before returning, so two calls can be
  // compared.
  std::vector<HGDIOBJ> made;
  for (;;) {
    HGDIOBJ brush = CreateSolidBrush(RGB(1, 2, 3));
    if (brush == nullptr) break;
    made.push_back(brush);
  }
  for (HGDIOBJ brush : made) DeleteObject(brush);
  return static_cast<int>(made.size());
}

TEST_P(ChartWindowTest, PaintsReleaseEveryPenBrushAndFontTheyMake) {
  ShowWindow(parent_, SW_SHOWNOACTIVATE);
  ShowWindow(chart_, SW_SHOWNOACTIVATE);
  // The three states are empty, flat and full, each drawn once through WM_PRINTCLIENT and once
  // through WM_PAINT, so that every drawing path gets a turn. The second way needs the windows
  // shown above.
  const auto paintEveryState = [this] {
    clearChartData(view_);
    render();
    repaintChart(view_);
    setChartData(view_, flatReport());
    render();
    repaintChart(view_);
    setChartData(view_, gainThenLoss());
    render();
    repaintChart(view_);
  };
  paintEveryState();  // the first paints may fill caches of the system's own
  const int before = freeGdiHandles();
  // Twenty rounds of six paints make 120, so even one object lost in a single state shows up as 20
  // or more missing handles.
  for (int i = 0; i < 20; ++i) paintEveryState();
  EXPECT_EQ(freeGdiHandles(), before);
}

INSTANTIATE_TEST_SUITE_P(Palettes, ChartWindowTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& tested) {
                           return std::string(tested.param ? "Dark" : "Light");
                         });

TEST(ChartWindowClassTest, IsRegisteredAsTheDialogExpects) {
  // The result is ignored because the fixture's suite may already have registered the class in
  // this process, depending on which tests ran before.
  registerChartWindowClass(instance());
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  ASSERT_TRUE(GetClassInfoExW(instance(), kChartWindowClass, &windowClass));
  EXPECT_EQ(windowClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(windowClass.lpfnWndProc, &chartWindowProc);
  EXPECT_EQ(windowClass.cbClsExtra, 0);
  EXPECT_EQ(windowClass.cbWndExtra, 0);
  // Without a class brush Windows erases nothing by itself, so each paint has to cover the whole
  // client area.
  EXPECT_EQ(windowClass.hbrBackground, nullptr);
  EXPECT_EQ(windowClass.hIcon, nullptr);
  // Handles can be compared because LoadCursorW returns the shared system cursor, the same handle
  // on each call.
  EXPECT_EQ(windowClass.hCursor, LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  EXPECT_FALSE(registerChartWindowClass(instance()));  // once per process; again is harmless
}

TEST(ChartWindowClassTest, AWindowWithoutAViewDrawsNothing) {
  registerChartWindowClass(instance());
  // The window is created directly, not through createChartWindow, so its user data stays zero and
  // chartWindowProc must do without a view.
  HWND hwnd = CreateWindowExW(0, kChartWindowClass, L"", WS_POPUP, 0, 0, 100, 100, nullptr,
                              nullptr, instance(), nullptr);
  ASSERT_NE(hwnd, nullptr);
  const Capture capture = captureWindow(hwnd, 100, 100, CaptureBy::PrintClient);
  // The extra parentheses keep the preprocessor from splitting the braced colour at its commas
  // into further macro arguments.
  EXPECT_COLOR(capture, 50, 50, (ChartColor{1, 2, 3}));
  DestroyWindow(hwnd);
}

}  // namespace
