#pragma once
// The place of each part of the chart: title, plot, grid, bars, line points, legend and info box.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_view.h"
#include "text/home_currency.h"

// Places in the client rectangle, whose coordinates grow downwards. Every distance is designed at
// 96 DPI and scaled to the `dpi` given.

struct ChartRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

struct ChartPlot {
  int x0 = 0;
  int y0 = 0;
  int width = 0;
  int height = 0;
};

ChartRect chartTitleRect(const ChartRect& client, int dpi = 96);
ChartPlot chartPlotArea(const ChartRect& client, int dpi = 96);
ChartRect plotRect(const ChartPlot& plot);

// A plot of 20 pixels (at 96 DPI) or less either way is not drawn (only background and title).
bool hasPlotRoom(const ChartPlot& plot, int dpi = 96);

// The row of a value: the plot's bottom for lo, its top for hi.
int chartRow(const ChartPlot& plot, const ChartValueRange& range, double value);

struct ChartGridLine {
  int y = 0;
  std::u16string label;
  ChartRect labelRect;
};

// Only the grid values whose row lies inside the plot.
// The labels carry the currency's unit (see chartAxisLabel).
std::vector<ChartGridLine> chartGridLines(const ChartRect& client, const ChartPlot& plot,
                                          const ChartValueRange& range, int dpi = 96,
                                          std::u16string_view currency = kHomeCurrency);

struct ChartZeroLine {
  bool visible = false;
  int y = 0;  // the row of 0, also when outside the plot
};

ChartZeroLine chartZeroLine(const ChartPlot& plot, const ChartValueRange& range);

struct ChartSlot {
  std::int32_t year = 0;
  int x = 0;  // the centre of the slot, where the bar and both markers sit
  bool gain = true;
  ChartRect bar;  // empty (bottom <= top) for a result of 0
  std::u16string yearText;
  ChartRect yearRect;  // the year is clipped to it
  int benchmarkY = 0;
  int cumulativeY = 0;
};

std::vector<ChartSlot> chartSlots(const ChartPlot& plot, const ChartValueRange& range,
                                  const std::vector<ChartPoint>& points, int dpi = 96);

bool isEmptyRect(const ChartRect& rect);

enum class ChartSeries { Gain, Loss, Cumulative, Inflation };

struct ChartLegendLabel {
  ChartSeries series;
  std::u16string_view text;
};

// In the order they are placed from the right edge leftwards, so that they read
// "Zysk roczny", "Strata roczna", "Wynik skumulowany", "Inflacja GUS (benchmark)".
inline constexpr std::array<ChartLegendLabel, 4> kChartLegendLabels{{
    {ChartSeries::Inflation, u"Inflacja GUS (benchmark)"},
    {ChartSeries::Cumulative, u"Wynik skumulowany"},
    {ChartSeries::Loss, u"Strata roczna"},
    {ChartSeries::Gain, u"Zysk roczny"},
}};

struct ChartLegendEntry {
  ChartSeries series = ChartSeries::Gain;
  std::u16string_view text;
  ChartRect swatch;
  ChartRect textRect;
};

// textWidths[i] is the drawn width of kChartLegendLabels[i].text. Without the
// benchmark its entry is left out: no text, empty rectangles at the right edge.
std::array<ChartLegendEntry, 4> chartLegend(const ChartRect& client,
                                            const std::array<int, 4>& textWidths, int dpi = 96,
                                            bool withBenchmark = true);

// The title's rectangle ending a little left of the legend, so that in a narrow
// window the title is shortened instead of drawn over by the legend.
ChartRect chartTitleRectBeside(const ChartRect& client,
                               const std::array<ChartLegendEntry, 4>& legend, int dpi = 96);

// The least client width at which chartTitleRectBeside holds a title of
// `titleWidth` pixels beside the legend of those text widths.
int chartWidthForTitle(int titleWidth, const std::array<int, 4>& legendTextWidths, int dpi = 96,
                       bool withBenchmark = true);

// A band of the given height across `area`, centred vertically in it (multi-line
// text is not centred by the system, only single lines are).
ChartRect verticallyCentred(const ChartRect& area, int height);

struct ChartInfoBox {
  ChartRect box;
  ChartRect line1;
  ChartRect line2;
};

ChartInfoBox chartInfoBox(const ChartRect& client, int dpi = 96);

// The radius of the round markers on the two lines.
int chartMarkerRadius(int dpi = 96);
