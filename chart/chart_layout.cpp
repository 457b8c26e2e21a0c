// The chart's geometry, computed from the client rectangle and the series alone.
#include "chart/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Far beyond any window, yet small enough that sums of coordinates cannot overflow.
constexpr double kCoordinateLimit = 1 << 24;

// Truncation toward zero, as a cast would do, but defined for every double: values
// that are not numbers give 0 and huge ones stop at the limit.
int truncToInt(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

std::u16string yearText(std::int32_t year) {
  std::u16string text;
  for (const char c : std::to_string(year)) text.push_back(static_cast<char16_t>(c));
  return text;
}

}  // namespace

ChartRect chartTitleRect(const ChartRect& client) {
  return {client.left + 4, client.top + 3, client.right - 4, client.top + 22};
}

ChartPlot chartPlotArea(const ChartRect& client) {
  return {client.left + 68, client.top + 26, client.right - client.left - 78,
          client.bottom - client.top - 100};
}

ChartRect plotRect(const ChartPlot& plot) {
  return {plot.x0, plot.y0, plot.x0 + plot.width, plot.y0 + plot.height};
}

bool hasPlotRoom(const ChartPlot& plot) { return plot.width > 20 && plot.height > 20; }

int chartRow(const ChartPlot& plot, const ChartValueRange& range, double value) {
  return plot.y0 + plot.height - truncToInt((value - range.lo) / range.span * plot.height);
}

std::vector<ChartGridLine> chartGridLines(const ChartRect& client, const ChartPlot& plot,
                                          const ChartValueRange& range) {
  std::vector<ChartGridLine> lines;
  for (const double value : chartGridValues(range)) {
    const int y = chartRow(plot, range, value);
    if (y < plot.y0 || y > plot.y0 + plot.height) continue;
    lines.push_back({y, chartAxisLabel(value), {client.left + 2, y - 8, plot.x0 - 3, y + 8}});
  }
  return lines;
}

ChartZeroLine chartZeroLine(const ChartPlot& plot, const ChartValueRange& range) {
  const int y = chartRow(plot, range, 0);
  return {y >= plot.y0 && y <= plot.y0 + plot.height, y};
}

std::vector<ChartSlot> chartSlots(const ChartPlot& plot, const ChartValueRange& range,
                                  const std::vector<ChartPoint>& points) {
  std::vector<ChartSlot> slots;
  if (points.empty()) return slots;
  slots.reserve(points.size());
  const double slot = static_cast<double>(plot.width) / static_cast<double>(points.size());
  const int half = truncToInt(slot * 0.5);
  const int barWidth = std::max(half, 4);
  const int barHalf = barWidth / 2;
  const int base = std::clamp(chartRow(plot, range, 0), plot.y0, plot.y0 + plot.height);
  const int yearTop = plot.y0 + plot.height + 3;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const ChartPoint& point = points[i];
    ChartSlot s;
    s.year = point.year;
    s.x = plot.x0 + truncToInt((static_cast<double>(i) + 0.5) * slot);
    s.gain = point.result >= 0;
    const int valueY = chartRow(plot, range, point.result);
    s.bar.left = s.x - barHalf;
    s.bar.right = s.bar.left + barWidth;
    s.bar.top = s.gain ? valueY : base;
    s.bar.bottom = s.gain ? base : valueY;
    s.yearText = yearText(point.year);
    s.yearRect = {s.x - half, yearTop, s.x + half, yearTop + 14};
    s.benchmarkY = chartRow(plot, range, point.benchmarkGain);
    s.cumulativeY = chartRow(plot, range, point.cumulativeResult);
    slots.push_back(s);
  }
  return slots;
}

bool isEmptyRect(const ChartRect& rect) {
  return rect.bottom <= rect.top || rect.right <= rect.left;
}

std::array<ChartLegendEntry, 4> chartLegend(const ChartRect& client,
                                            const std::array<int, 4>& textWidths) {
  std::array<ChartLegendEntry, 4> entries;
  int x = client.right - 4;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int width = textWidths[i];
    x = x - width - 24;
    entries[i].series = kChartLegendLabels[i].series;
    entries[i].text = kChartLegendLabels[i].text;
    entries[i].swatch = {x, client.top + 7, x + 16, client.top + 17};
    entries[i].textRect = {x + 18, client.top + 5, x + width + 22, client.top + 20};
    x = x - 6;
  }
  return entries;
}

ChartRect chartTitleRectBeside(const ChartRect& client,
                               const std::array<ChartLegendEntry, 4>& legend) {
  ChartRect title = chartTitleRect(client);
  for (const ChartLegendEntry& entry : legend) {
    title.right = std::min(title.right, entry.swatch.left - 8);
  }
  return title;
}

ChartRect verticallyCentred(const ChartRect& area, int height) {
  const int top = area.top + (area.bottom - area.top - height) / 2;
  return {area.left, top, area.right, top + height};
}

ChartInfoBox chartInfoBox(const ChartRect& client) {
  return {{client.left + 4, client.bottom - 56, client.right - 4, client.bottom - 3},
          {client.left + 10, client.bottom - 53, client.right - 10, client.bottom - 36},
          {client.left + 10, client.bottom - 36, client.right - 10, client.bottom - 5}};
}
