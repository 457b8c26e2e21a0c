// The chart's geometry, computed from the client rectangle and the series alone.
#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/pixel_scale.h"
#include "text/decimal_text.h"

namespace {

// Far beyond any window, yet small enough that sums of coordinates cannot overflow.
constexpr double kCoordinateLimit = 1 << 24;

// Truncation toward zero, as a cast would do, but defined for every double: values
// that are not numbers give 0 and huge ones stop at the limit.
int truncToInt(double value) {
  // NaN has to be caught first: std::clamp would let it through, and casting it to int is
  // undefined.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// n pixels of the 96-DPI design at the layout's DPI.
struct Px {
  int dpi;
  int operator()(int n) const { return pixelsAtDpi(n, dpi); }
};

}  // namespace

ChartRect chartTitleRect(const ChartRect& client, int dpi) {
  const Px px{dpi};
  return {client.left + px(4), client.top + px(3), client.right - px(4), client.top + px(22)};
}

// At 96 DPI this leaves 68 pixels on the left for the axis labels, 10 on the right, 26 above and
// 74 below for the years and info box. An 800 x 500 client gives a 722 x 400 plot. A small client
// gives negative sizes, which hasPlotRoom turns down.
ChartPlot chartPlotArea(const ChartRect& client, int dpi) {
  const Px px{dpi};
  return {client.left + px(68), client.top + px(26), client.right - client.left - px(78),
          client.bottom - client.top - px(100)};
}

ChartRect plotRect(const ChartPlot& plot) {
  return {plot.x0, plot.y0, plot.x0 + plot.width, plot.y0 + plot.height};
}

bool hasPlotRoom(const ChartPlot& plot, int dpi) {
  const int least = pixelsAtDpi(20, dpi);
  return plot.width > least && plot.height > least;
}

// With lo 0, span 200, y0 26 and height 400, the value 50 lies 100 pixels above the bottom row
// 426, at 326. Values outside the range give rows outside the plot, which callers must expect. A
// span of 0 gives no undefined cast, since truncToInt takes NaN and infinities.
int chartRow(const ChartPlot& plot, const ChartValueRange& range, double value) {
  return plot.y0 + plot.height - truncToInt((value - range.lo) / range.span * plot.height);
}

std::vector<ChartGridLine> chartGridLines(const ChartRect& client, const ChartPlot& plot,
                                          const ChartValueRange& range, int dpi,
                                          std::u16string_view currency) {
  const Px px{dpi};
  std::vector<ChartGridLine> lines;
  for (const double value : chartGridValues(range)) {
    const int y = chartRow(plot, range, value);
    // Both edges count as inside, so lines for lo and hi are kept.
    if (y < plot.y0 || y > plot.y0 + plot.height) continue;
    lines.push_back(
        {y, chartAxisLabel(value, currency), {client.left + px(2), y - px(8), plot.x0 - px(3), y + px(8)}});
  }
  return lines;
}

ChartZeroLine chartZeroLine(const ChartPlot& plot, const ChartValueRange& range) {
  const int y = chartRow(plot, range, 0);
  return {y >= plot.y0 && y <= plot.y0 + plot.height, y};
}

std::vector<ChartSlot> chartSlots(const ChartPlot& plot, const ChartValueRange& range,
                                  const std::vector<ChartPoint>& points, int dpi) {
  const Px px{dpi};
  std::vector<ChartSlot> slots;
  // Returning here also keeps the slot width from being divided by zero.
  if (points.empty()) return slots;
  slots.reserve(points.size());
  // Kept fractional so that rounding does not add up across the slots: 90 pixels for 4 points give
  // 22.5 each, with centres at 11, 33, 56 and 78.
  const double slot = static_cast<double>(plot.width) / static_cast<double>(points.size());
  const int half = truncToInt(slot * 0.5);
  // Bars take half a slot but at least 4 design pixels, so with very many years neighbouring bars
  // may overlap.
  const int barWidth = std::max(half, px(4));
  const int barHalf = barWidth / 2;
  // When 0 lies outside the range, the bars start at the nearest plot edge instead of beyond it.
  const int base = std::clamp(chartRow(plot, range, 0), plot.y0, plot.y0 + plot.height);
  const int yearTop = plot.y0 + plot.height + px(3);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ChartPoint& point = points[i];
    ChartSlot s;
    s.year = point.year;
    s.x = plot.x0 + truncToInt((static_cast<double>(i) + 0.5) * slot);
    s.gain = point.result >= 0;
    const int valueY = chartRow(plot, range, point.result);
    s.bar.left = s.x - barHalf;
    // Derived from the left edge so that an odd width survives the halving: 11 pixels become 5
    // left of the centre and 6 right.
    s.bar.right = s.bar.left + barWidth;
    // Rows grow downwards, so a gain runs from its value down to the base and a loss from the base
    // down to its value.
    s.bar.top = s.gain ? valueY : base;
    s.bar.bottom = s.gain ? base : valueY;
    s.yearText = decimalText(point.year);
    s.yearRect = {s.x - half, yearTop, s.x + half, yearTop + px(14)};
    s.benchmarkY = chartRow(plot, range, point.benchmarkGain);
    s.cumulativeY = chartRow(plot, range, point.cumulativeResult);
    slots.push_back(s);
  }
  return slots;
}

// Inverted rectangles count as empty too.
bool isEmptyRect(const ChartRect& rect) {
  return rect.bottom <= rect.top || rect.right <= rect.left;
}

std::array<ChartLegendEntry, 4> chartLegend(const ChartRect& client,
                                            const std::array<int, 4>& textWidths, int dpi,
                                            bool withBenchmark) {
  const Px px{dpi};
  std::array<ChartLegendEntry, 4> entries;
  // `x` walks leftwards. From a right edge of 800, a text 100 wide moves it from 796 to 672: the
  // swatch spans 672 to 688, the text 690 to 794, and the next entry starts from 666.
  int x = client.right - px(4);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // `x` is not moved here, so the remaining entries close up to the right edge. The empty text
    // is what chartTitleRectBeside recognises.
    if (!withBenchmark && kChartLegendLabels[i].series == ChartSeries::Inflation) {
      entries[i].series = ChartSeries::Inflation;
      entries[i].swatch = {client.right, client.top, client.right, client.top};
      entries[i].textRect = entries[i].swatch;
      continue;
    }
    const int width = textWidths[i];
    x = x - width - px(24);
    entries[i].series = kChartLegendLabels[i].series;
    entries[i].text = kChartLegendLabels[i].text;
    entries[i].swatch = {x, client.top + px(7), x + px(16), client.top + px(17)};
    entries[i].textRect = {x + px(18), client.top + px(5), x + width + px(22),
                           client.top + px(20)};
    x = x - px(6);
  }
  return entries;
}

ChartRect chartTitleRectBeside(const ChartRect& client,
                               const std::array<ChartLegendEntry, 4>& legend, int dpi) {
  ChartRect title = chartTitleRect(client, dpi);
  for (const ChartLegendEntry& entry : legend) {
    if (entry.text.empty()) continue;  // an entry left out
    // The leftmost swatch decides. The result may fall left of title.left and is not clamped,
    // because chartWidthForTitle relies on that negative width.
    title.right = std::min(title.right, entry.swatch.left - pixelsAtDpi(8, dpi));
  }
  return title;
}

// The legend and the title's right edge keep their distance from the client's
// right edge, so the title's room grows one for one with the width.
int chartWidthForTitle(int titleWidth, const std::array<int, 4>& legendTextWidths, int dpi,
                       bool withBenchmark) {
  // Laid out in a client of no width, the title's right edge is negative by the room everything
  // beside it needs. With left 4, right -408 and a title of 200, the answer is 612; at that width
  // the title spans 4 to 204.
  const ChartRect noWidth{0, 0, 0, 0};
  const ChartRect title =
      chartTitleRectBeside(noWidth, chartLegend(noWidth, legendTextWidths, dpi, withBenchmark), dpi);
  return std::max(0, titleWidth) + title.left - title.right;
}

ChartRect verticallyCentred(const ChartRect& area, int height) {
  // A height greater than the area's is kept and sticks out above and below.
  const int top = area.top + (area.bottom - area.top - height) / 2;
  return {area.left, top, area.right, top + height};
}

ChartInfoBox chartInfoBox(const ChartRect& client, int dpi) {
  const Px px{dpi};
  // Anchored to the client's bottom. At 96 DPI the box starts 56 pixels above it, one below the
  // end of the year labels, so these offsets and those of chartPlotArea and chartSlots must change
  // together.
  return {{client.left + px(4), client.bottom - px(56), client.right - px(4),
           client.bottom - px(3)},
          {client.left + px(10), client.bottom - px(53), client.right - px(10),
           client.bottom - px(36)},
          {client.left + px(10), client.bottom - px(36), client.right - px(10),
           client.bottom - px(5)}};
}

int chartMarkerRadius(int dpi) { return pixelsAtDpi(4, dpi); }
