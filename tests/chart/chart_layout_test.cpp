// Where the chart puts its plot, bars, markers, legend and info box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "chart/chart_layout.h"

namespace {

// Pins down the chart's geometry in whole pixels, without a window. The client rectangle gives the
// plot area, the points give a value range, and chartRow maps values to rows with both; grid
// lines, zero line, bars and markers are checked against those rows. Legend, title and info box
// depend on the client rectangle and on text widths passed in, so the tests need no font. Rows
// grow downwards, so a larger value has a smaller y.
ChartPoint point(std::int32_t year, double result, double cumulative, double benchmark) {
  ChartPoint p;
  p.year = year;
  p.result = result;
  p.cumulativeResult = cumulative;
  p.benchmarkGain = benchmark;
  return p;
}

// Its plot runs from x 68 to 790 and from y 26 to 426, 722 by 400 pixels; the numbers in the tests
// below follow from that.
constexpr ChartRect kClient{0, 0, 800, 500};

TEST(ChartLayoutTest, ThePlotLeavesRoomForLabelsTitleYearsAndInfoBox) {
  // The corner is not at 0,0, so a margin that forgot the client's origin would show. The margins
  // are 68 left, 26 above, 10 right and 74 below: 800 - 78 = 722 and 500 - 100 = 400.
  const ChartPlot plot = chartPlotArea({10, 20, 810, 520});
  EXPECT_EQ(plot.x0, 78);
  EXPECT_EQ(plot.y0, 46);
  EXPECT_EQ(plot.width, 722);
  EXPECT_EQ(plot.height, 400);
  const ChartRect title = chartTitleRect({10, 20, 810, 520});
  EXPECT_EQ(title.left, 14);
  EXPECT_EQ(title.top, 23);
  EXPECT_EQ(title.right, 806);
  EXPECT_EQ(title.bottom, 42);
}

TEST(ChartLayoutTest, APlotOfTwentyPixelsOrLessIsNotDrawn) {
  // The margins take 78 by 100 pixels, so 99 by 121 leaves 21 by 21, the smallest plot that is
  // drawn. The next two cases leave exactly 20 in one direction, and an empty client gives
  // negative sizes.
  EXPECT_TRUE(hasPlotRoom(chartPlotArea({0, 0, 99, 121})));
  EXPECT_FALSE(hasPlotRoom(chartPlotArea({0, 0, 98, 500})));
  EXPECT_FALSE(hasPlotRoom(chartPlotArea({0, 0, 800, 120})));
  EXPECT_FALSE(hasPlotRoom(chartPlotArea({0, 0, 0, 0})));
}

TEST(ChartLayoutTest, TheRangeFillsThePlotFromBottomToTop) {
  const ChartPlot plot = chartPlotArea(kClient);
  // Lowest value, highest value and their difference. With a plot 400 high one unit is one pixel,
  // so the value 100 lies 200 rows above the bottom.
  const ChartValueRange range{-100, 300, 400};
  EXPECT_EQ(chartRow(plot, range, -100), plot.y0 + plot.height);
  EXPECT_EQ(chartRow(plot, range, 300), plot.y0);
  EXPECT_EQ(chartRow(plot, range, 100), plot.y0 + plot.height / 2);
  // Truncation toward zero of the height above lo: 0.9 of a row is still the row.
  EXPECT_EQ(chartRow(plot, range, -100 + 0.9 * 400.0 / plot.height), plot.y0 + plot.height);
}

TEST(ChartLayoutTest, RowsOfValuesThatAreNoNumbersOrHugeStayWithinIntegers) {
  const ChartPlot plot = chartPlotArea(kClient);
  const ChartValueRange range{-100, 300, 400};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Converting NaN or a double beyond int's range to int is undefined in C++, so the value has to
  // be caught before the conversion. NaN lands on the bottom row; huge values stay off the plot on
  // their own side.
  EXPECT_EQ(chartRow(plot, range, nan), plot.y0 + plot.height);
  EXPECT_LT(chartRow(plot, range, 1e300), plot.y0);
  EXPECT_GT(chartRow(plot, range, -1e300), plot.y0 + plot.height);
}

TEST(ChartLayoutTest, GridLinesLieInsideThePlotWithLabelsLeftOfIt) {
  const ChartPlot plot = chartPlotArea(kClient);
  const ChartValueRange range = chartValueRange({point(2020, -1500, -1500, 0),
                                                 point(2021, 250000, 248500, 0)});
  const std::vector<ChartGridLine> lines = chartGridLines(kClient, plot, range);
  ASSERT_EQ(lines.size(), 6u);
  for (const ChartGridLine& line : lines) {
    EXPECT_GE(line.y, plot.y0);
    EXPECT_LE(line.y, plot.y0 + plot.height);
    EXPECT_EQ(line.labelRect.left, 2);
    EXPECT_EQ(line.labelRect.right, plot.x0 - 3);
    // The label is 16 pixels high and centred on its line, so it reaches past the plot when the
    // line lies at an edge.
    EXPECT_EQ(line.labelRect.top, line.y - 8);
    EXPECT_EQ(line.labelRect.bottom, line.y + 8);
  }
  // The lowest grid line is the zero line: the dip to -1500 is too small beside 250000 to get a
  // line of its own.
  EXPECT_EQ(lines.front().y, chartZeroLine(plot, range).y);
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
    return a.y > b.y;  // upwards with the value
  }));
}

TEST(ChartLayoutTest, OneYearPutsItsBarInTheMiddleOfThePlot) {
  const ChartPlot plot = chartPlotArea(kClient);
  const std::vector<ChartPoint> points = {point(2024, 500, 500, 20)};
  const ChartValueRange range = chartValueRange(points);
  const std::vector<ChartSlot> slots = chartSlots(plot, range, points);
  ASSERT_EQ(slots.size(), 1u);
  // The single year's slot is the whole plot, so its centre is 68 + 361 = 429.
  EXPECT_EQ(slots[0].x, plot.x0 + plot.width / 2);
  // A bar takes half its slot, 361 pixels. Halving that odd width again truncates to 180, so the
  // bar runs from 249 to 610, and its left edge and width are checked rather than both edges.
  EXPECT_EQ(slots[0].bar.left, slots[0].x - plot.width / 2 / 2);
  EXPECT_EQ(slots[0].bar.right - slots[0].bar.left, plot.width / 2);
  EXPECT_EQ(slots[0].yearText, u"2024");
  EXPECT_EQ(slots[0].yearRect.top, plot.y0 + plot.height + 3);
  EXPECT_EQ(slots[0].yearRect.bottom, plot.y0 + plot.height + 17);
}

TEST(ChartLayoutTest, AGainBarRisesFromTheZeroLineAndALossBarHangsBelowIt) {
  const ChartPlot plot = chartPlotArea(kClient);
  // One gain, one loss and one zero result, so that the range reaches below 0 and the zero line
  // falls inside the plot.
  const std::vector<ChartPoint> points = {point(2021, 800, 800, 10), point(2022, -300, 500, 40),
                                          point(2023, 0, 500, 60)};
  const ChartValueRange range = chartValueRange(points);
  const int zero = chartZeroLine(plot, range).y;
  ASSERT_TRUE(chartZeroLine(plot, range).visible);
  const std::vector<ChartSlot> slots = chartSlots(plot, range, points);
  ASSERT_EQ(slots.size(), 3u);

  EXPECT_TRUE(slots[0].gain);
  EXPECT_EQ(slots[0].bar.bottom, zero);
  EXPECT_EQ(slots[0].bar.top, chartRow(plot, range, 800));
  EXPECT_LT(slots[0].bar.top, zero);

  EXPECT_FALSE(slots[1].gain);
  EXPECT_EQ(slots[1].bar.top, zero);
  EXPECT_EQ(slots[1].bar.bottom, chartRow(plot, range, -300));
  EXPECT_GT(slots[1].bar.bottom, zero);

  EXPECT_TRUE(slots[2].gain);  // a result of exactly 0: a gain bar of no height
  EXPECT_TRUE(isEmptyRect(slots[2].bar));

  // The markers share the bars' scale, and both are placed by running totals: 500 is 800 - 300,
  // not the year's own result.
  EXPECT_EQ(slots[1].cumulativeY, chartRow(plot, range, 500));
  EXPECT_EQ(slots[1].benchmarkY, chartRow(plot, range, 40));
}

TEST(ChartLayoutTest, ManyYearsInANarrowPlotKeepBarsFourPixelsWide) {
  const ChartRect narrow{0, 0, 140, 300};  // a plot 62 pixels wide
  const ChartPlot plot = chartPlotArea(narrow);
  std::vector<ChartPoint> points;
  // Forty years in 62 pixels leave about 1.5 pixels a slot. Half of that would truncate to 0, so
  // the minimum width of 4 applies and neighbouring bars overlap.
  for (std::int32_t year = 2000; year < 2040; ++year) points.push_back(point(year, 100, 100, 0));
  const std::vector<ChartSlot> slots = chartSlots(plot, chartValueRange(points), points);
  ASSERT_EQ(slots.size(), 40u);
  for (const ChartSlot& slot : slots) {
    EXPECT_EQ(slot.bar.right - slot.bar.left, 4);
    EXPECT_EQ(slot.yearRect.right, slot.yearRect.left);  // the year is clipped away
    // The limits hold for the centres; a bar is wider than its slot here and may reach past the
    // plot's edge.
    EXPECT_GE(slot.x, plot.x0);
    EXPECT_LT(slot.x, plot.x0 + plot.width);
  }
  EXPECT_TRUE(std::is_sorted(slots.begin(), slots.end(),
                             [](const auto& a, const auto& b) { return a.x < b.x; }));
}

TEST(ChartLayoutTest, BarsOfValuesOutsideThePlotStopAtItsEdge) {
  // A zero line above the plot cannot happen with real ranges; the base still clamps.
  const ChartPlot plot = chartPlotArea(kClient);
  // With 100 at the bottom, 0 lies a third of the plot's height further down, at row 426 + 133 =
  // 559. The bar's base is held at 426 instead.
  const ChartValueRange above{100, 400, 300};
  const std::vector<ChartSlot> slots = chartSlots(plot, above, {point(2020, 200, 200, 200)});
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_FALSE(chartZeroLine(plot, above).visible);
  EXPECT_EQ(slots[0].bar.bottom, plot.y0 + plot.height);
}

TEST(ChartLayoutTest, TheLegendReadsGainLossCumulativeInflationFromLeftToRight) {
  const std::array<int, 4> widths = {120, 95, 70, 60};  // as placed: inflation first
  const std::array<ChartLegendEntry, 4> entries = chartLegend(kClient, widths);
  EXPECT_EQ(entries[0].series, ChartSeries::Inflation);
  EXPECT_EQ(entries[0].text, u"Inflacja GUS (benchmark)");
  // Entries are placed from the right edge inwards, each taking its text width plus 24 pixels,
  // with 6 more between two of them. The swatches start at 652, 527, 427 and 337.
  EXPECT_EQ(entries[0].swatch.left, 800 - 4 - 120 - 24);
  EXPECT_EQ(entries[0].textRect.left, entries[0].swatch.left + 18);
  EXPECT_EQ(entries[0].textRect.right, entries[0].swatch.left + 120 + 22);
  EXPECT_EQ(entries[1].swatch.left, entries[0].swatch.left - 6 - 95 - 24);

  // Sorted in a copy, because the order of placement is the reverse of the reading order and code
  // that pairs entries with widths by index relies on it.
  std::array<ChartLegendEntry, 4> leftToRight = entries;
  std::sort(leftToRight.begin(), leftToRight.end(),
            [](const auto& a, const auto& b) { return a.swatch.left < b.swatch.left; });
  EXPECT_EQ(leftToRight[0].text, u"Zysk roczny");
  EXPECT_EQ(leftToRight[1].text, u"Strata roczna");
  EXPECT_EQ(leftToRight[2].text, u"Wynik skumulowany");
  EXPECT_EQ(leftToRight[3].text, u"Inflacja GUS (benchmark)");
  for (std::size_t i = 0; i + 1 < leftToRight.size(); ++i) {
    EXPECT_LT(leftToRight[i].textRect.right, leftToRight[i + 1].swatch.left);
  }
  for (const ChartLegendEntry& entry : entries) {
    EXPECT_EQ(entry.swatch.right - entry.swatch.left, 16);
    EXPECT_EQ(entry.swatch.top, 7);
    EXPECT_EQ(entry.swatch.bottom, 17);
  }
}

TEST(ChartLayoutTest, TheTitleEndsBeforeTheLegend) {
  const std::array<int, 4> widths = {130, 100, 70, 60};
  // At 1000 the title ends at 514 and at 500 at 14. At 300 the leftmost swatch starts at -178, so
  // the title's right edge is -186, left of its left edge: it is not clamped, and whoever draws it
  // has to expect that.
  for (const int width : {1000, 500, 300}) {
    SCOPED_TRACE(width);
    const ChartRect client{0, 0, width, 400};
    const std::array<ChartLegendEntry, 4> legend = chartLegend(client, widths);
    const ChartRect title = chartTitleRectBeside(client, legend);
    EXPECT_EQ(title.right, legend[3].swatch.left - 8);  // "Zysk roczny", the leftmost
    EXPECT_EQ(title.left, chartTitleRect(client).left);
    EXPECT_EQ(title.top, chartTitleRect(client).top);
    EXPECT_EQ(title.bottom, chartTitleRect(client).bottom);
  }
}

TEST(ChartLayoutTest, TheWidthForATitleIsTheLeastThatHoldsItBesideTheLegend) {
  const std::array<int, 4> widths{130, 98, 70, 62};
  for (const int dpi : {96, 144, 192}) {
    for (const bool withBenchmark : {true, false}) {
      SCOPED_TRACE(dpi);
      // The title scales with the dpi, to 260, 390 and 520 pixels, while the legend's text widths
      // are taken as already measured in pixels.
      const int titleWidth = 260 * dpi / 96;
      const int width = chartWidthForTitle(titleWidth, widths, dpi, withBenchmark);
      // Measured through the real layout functions, so a changed margin or gap there must be
      // matched in chartWidthForTitle.
      const auto titleAt = [&](int clientWidth) {
        const ChartRect client{0, 0, clientWidth, 400};
        const ChartRect title =
            chartTitleRectBeside(client, chartLegend(client, widths, dpi, withBenchmark), dpi);
        return title.right - title.left;
      };
      EXPECT_EQ(titleAt(width), titleWidth);
      // One pixel less must cost the title one pixel, which proves the width is the least and not
      // merely enough.
      EXPECT_EQ(titleAt(width - 1), titleWidth - 1);
    }
  }
}

TEST(ChartLayoutTest, ABandIsCentredVerticallyInItsArea) {
  // The area is 400 high, so (400 - 36) / 2 = 182 pixels remain above and below the band.
  const ChartRect band = verticallyCentred({68, 26, 790, 426}, 36);
  EXPECT_EQ(band.left, 68);
  EXPECT_EQ(band.right, 790);
  EXPECT_EQ(band.top, 26 + 182);
  EXPECT_EQ(band.bottom, 26 + 182 + 36);
  // Taller than the area: it overhangs both edges alike.
  const ChartRect tall = verticallyCentred({0, 100, 10, 120}, 40);
  EXPECT_EQ(tall.top, 90);
  EXPECT_EQ(tall.bottom, 130);
}

TEST(ChartLayoutTest, TheInfoBoxSpansTheBottomWithTwoLines) {
  const ChartInfoBox box = chartInfoBox(kClient);
  EXPECT_EQ(box.box.left, 4);
  EXPECT_EQ(box.box.top, 444);
  EXPECT_EQ(box.box.right, 796);
  EXPECT_EQ(box.box.bottom, 497);
  EXPECT_EQ(box.line1.top, 447);
  EXPECT_EQ(box.line1.bottom, box.line2.top);
  EXPECT_EQ(box.line2.bottom, 495);
  // The year labels end 17 pixels below the plot, at 443, one pixel above the box; a higher box or
  // a taller plot would make them collide.
  EXPECT_LT(chartPlotArea(kClient).y0 + chartPlotArea(kClient).height + 17, box.box.top);
}

}  // namespace
