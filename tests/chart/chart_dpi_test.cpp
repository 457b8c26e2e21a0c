// The chart's sizes at 96, 144 and 192 DPI: margins, plot, legend, info box, fonts, pens and markers grow.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "chart/chart_layout.h"
#include "chart/chart_style.h"
#include "chart/pixel_scale.h"

namespace {

// Checks that the chart's layout functions scale their fixed distances by dpi / 96 while the
// client rectangle stays at 800 by 500 pixels. Because the window does not grow, larger margins
// leave a smaller plot: 722 pixels wide at 96 DPI but 644 at 192. The first test pins the rounding
// of the two scaling helpers, and the later ones expect edges, font heights and gaps that follow
// from it. Legend text widths go in as already measured and are not scaled again.
constexpr ChartRect kClient{0, 0, 800, 500};

TEST(PixelScale, SizesRoundHalfAwayFromZeroAndLinesStayAtLeastOnePixel) {
  struct Case {
    // The two results round differently: 3 at 144 DPI is 4.5, which gives a size of 5 but a line
    // of 4. A line is truncated and then raised to at least 1, so 0 and -11 both give 1.
    int pixels, dpi, scaled, line;
  };
  const Case cases[] = {
      {4, 96, 4, 4},    {4, 144, 6, 6},   {4, 192, 8, 8},   {3, 144, 5, 4},
      {1, 96, 1, 1},    {1, 144, 2, 1},   {1, 192, 2, 2},   {2, 144, 3, 3},
      {-11, 144, -17, 1}, {-13, 192, -26, 1}, {0, 144, 0, 1},
      {10, 0, 10, 10},  {10, -5, 10, 10},  // no DPI known: as designed
      {10, 120, 13, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pixelsAtDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
    EXPECT_EQ(lineWidthAtDpi(c.pixels, c.dpi), c.line) << c.pixels << " at " << c.dpi;
  }
  // Absurd inputs neither overflow nor wrap.
  EXPECT_GT(pixelsAtDpi(0x7fffffff, 0x7fffffff), 0);
  EXPECT_LT(pixelsAtDpi(-0x7fffffff, 0x7fffffff), 0);
}

TEST(ChartDpi, PlotTitleAndInfoBoxScaleWithTheDpi) {
  struct Case {
    int dpi;
    ChartPlot plot;
    ChartRect title;
    ChartRect box, line1, line2;
  };
  // Each edge is a distance from a client edge, scaled and rounded on its own. At 144 DPI the
  // title's bottom is 22 * 1.5 = 33; adding a scaled height of 19 (28.5, so 29) to the scaled top
  // of 5 would give 34 instead.
  const Case cases[] = {
      {96, {68, 26, 722, 400}, {4, 3, 796, 22}, {4, 444, 796, 497}, {10, 447, 790, 464},
       {10, 464, 790, 495}},
      {144, {102, 39, 683, 350}, {6, 5, 794, 33}, {6, 416, 794, 495}, {15, 420, 785, 446},
       {15, 446, 785, 492}},
      {192, {136, 52, 644, 300}, {8, 6, 792, 44}, {8, 388, 792, 494}, {20, 394, 780, 428},
       {20, 428, 780, 490}},
  };
  for (const Case& c : cases) {
    const ChartPlot plot = chartPlotArea(kClient, c.dpi);
    EXPECT_EQ(plot.x0, c.plot.x0) << c.dpi;
    EXPECT_EQ(plot.y0, c.plot.y0) << c.dpi;
    EXPECT_EQ(plot.width, c.plot.width) << c.dpi;
    EXPECT_EQ(plot.height, c.plot.height) << c.dpi;
    const ChartRect title = chartTitleRect(kClient, c.dpi);
    EXPECT_EQ(title.left, c.title.left) << c.dpi;
    EXPECT_EQ(title.top, c.title.top) << c.dpi;
    EXPECT_EQ(title.right, c.title.right) << c.dpi;
    EXPECT_EQ(title.bottom, c.title.bottom) << c.dpi;
    const ChartInfoBox info = chartInfoBox(kClient, c.dpi);
    for (const auto& [got, want] : {std::pair{info.box, c.box}, std::pair{info.line1, c.line1},
                                    std::pair{info.line2, c.line2}}) {
      EXPECT_EQ(got.left, want.left) << c.dpi;
      EXPECT_EQ(got.top, want.top) << c.dpi;
      EXPECT_EQ(got.right, want.right) << c.dpi;
      EXPECT_EQ(got.bottom, want.bottom) << c.dpi;
    }
  }
}

TEST(ChartDpi, TheSmallestDrawnPlotGrowsWithTheDpi) {
  // 20 pixels at 96 DPI are 40 at 192: a 40-pixel plot is too small there.
  EXPECT_TRUE(hasPlotRoom(ChartPlot{0, 0, 21, 21}, 96));
  EXPECT_FALSE(hasPlotRoom(ChartPlot{0, 0, 40, 100}, 192));
  EXPECT_FALSE(hasPlotRoom(ChartPlot{0, 0, 100, 40}, 192));
  EXPECT_TRUE(hasPlotRoom(ChartPlot{0, 0, 41, 41}, 192));
  // The limit here is 20 * 1.5 = 30 and must be exceeded, so 30 fails and 31 passes.
  EXPECT_FALSE(hasPlotRoom(ChartPlot{0, 0, 30, 30}, 144));
  EXPECT_TRUE(hasPlotRoom(ChartPlot{0, 0, 31, 31}, 144));
}

TEST(ChartDpi, FontsMarkersAndBarsScale) {
  struct Case {
    int dpi, small, medium, title, hint, marker, minBar;
  };
  // Font heights are negative, so a half rounds to the larger font: -11 * 1.5 = -16.5 becomes -17.
  const Case cases[] = {
      {96, -11, -12, -13, -13, 4, 4},
      {144, -17, -18, -20, -20, 6, 6},
      {192, -22, -24, -26, -26, 8, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chartFontAtDpi(kChartSmallFont, c.dpi).height, c.small) << c.dpi;
    EXPECT_EQ(chartFontAtDpi(kChartMediumFont, c.dpi).height, c.medium) << c.dpi;
    EXPECT_EQ(chartFontAtDpi(kChartTitleFont, c.dpi).height, c.title) << c.dpi;
    EXPECT_EQ(chartFontAtDpi(kChartTitleFont, c.dpi).weight, 700) << c.dpi;
    EXPECT_EQ(chartFontAtDpi(kChartHintFont, c.dpi).height, c.hint) << c.dpi;
    EXPECT_EQ(chartMarkerRadius(c.dpi), c.marker) << c.dpi;
    // Forty years in a 100-pixel plot: slots of 2.5 pixels, bars of the least width.
    std::vector<ChartPoint> points(40);
    for (std::size_t i = 0; i < points.size(); ++i) points[i].result = 10.0 * static_cast<double>(i + 1);
    const ChartPlot plot{0, 0, 100, 200};
    const std::vector<ChartSlot> slots = chartSlots(plot, ChartValueRange{0, 400, 400}, points,
                                                    c.dpi);
    ASSERT_EQ(slots.size(), 40u);
    // Half of a 2.5-pixel slot would leave a bar about one pixel wide, so the scaled minimum
    // decides the width at all three DPIs.
    EXPECT_EQ(slots[0].bar.right - slots[0].bar.left, c.minBar) << c.dpi;
  }
}

TEST(ChartDpi, TheLegendAndTheGridLabelsKeepTheirProportions) {
  const std::array<int, 4> widths{100, 80, 60, 50};
  const std::array<ChartLegendEntry, 4> at96 = chartLegend(kClient, widths, 96);
  const std::array<ChartLegendEntry, 4> at192 = chartLegend(kClient, widths, 192);
  // Entry 0 is placed against the right edge: margin, text width, then 24 pixels for the swatch
  // and its gaps, which gives 672. At 192 DPI all but the text width doubles, which gives 644.
  EXPECT_EQ(at96[0].swatch.left, 800 - 4 - 100 - 24);
  EXPECT_EQ(at192[0].swatch.left, 800 - 8 - 100 - 48);
  EXPECT_EQ(at192[0].swatch.top, 14);
  EXPECT_EQ(at192[0].swatch.right - at192[0].swatch.left, 32);
  EXPECT_EQ(at192[0].swatch.bottom - at192[0].swatch.top, 20);
  EXPECT_EQ(at192[0].textRect.left, at192[0].swatch.left + 36);
  EXPECT_EQ(at192[0].textRect.bottom, 40);
  // The next label begins 12 pixels (6 at 96 DPI) left of this one's swatch.
  EXPECT_EQ(at192[1].swatch.left, at192[0].swatch.left - 12 - 80 - 48);
  // The title stops 16 pixels (8 at 96 DPI) before the leftmost swatch.
  EXPECT_EQ(chartTitleRectBeside(kClient, at192, 192).right, at192[3].swatch.left - 16);

  const ChartPlot plot = chartPlotArea(kClient, 192);
  const std::vector<ChartGridLine> lines =
      chartGridLines(kClient, plot, ChartValueRange{0, 1000, 1000}, 192);
  // The checks below read the first line, so an empty result has to end the test here.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].labelRect.left, 4);
  EXPECT_EQ(lines[0].labelRect.right, plot.x0 - 6);
  EXPECT_EQ(lines[0].labelRect.bottom - lines[0].labelRect.top, 32);
}

}  // namespace
