// Writes the chart's parts, placed by the chart's own layout, as SVG elements.
#include "chart/chart_svg.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_layout.h"
#include "chart/chart_style.h"
#include "chart/chart_summary.h"
#include "chart/chart_texts.h"
#include "text/markup_text.h"

namespace {

// Builds one SVG string by appending elements to a shared output, so whatever is appended later is
// painted over what came before. The entry point picks one of four pictures: a no-data hint, a
// bare title, a title with a hint, or the full plot. Positions come from the layout functions, fed
// with a fixed DPI, and small helpers turn their rectangles, points and colours into elements.
// Whether the benchmark is drawn is asked of the view both for the value range and for the plot,
// and the two answers must agree or the lines would not fit the scale.
constexpr int kDpi = 96;
// A page has no text measuring: the legend's widths are estimated from an
// average character width of the small font.
constexpr int kAverageSmallCharWidth = 6;

// The buffer holds exactly "#", six hex digits and the terminator, so each channel must stay
// within 0–255: 255, 128, 0 gives "#ff8000". A wider value would be cut off by snprintf.
std::string colorText(const ChartColor& color) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", color.red, color.green, color.blue);
  return buffer;
}

std::string number(int value) { return std::to_string(value); }

// Font heights are negative, as GDI takes them for a character height, so the sign is flipped: -12
// becomes font-size 12. No DPI scaling is applied, which holds only while kDpi is 96.
std::string fontAttributes(const ChartFont& font) {
  std::string out = " font-size=\"" + number(-font.height) + "\"";
  if (font.weight >= 700) out += " font-weight=\"bold\"";
  return out;
}

// Right and bottom are exclusive edges, so the size is a plain difference: left 10 and right 30
// give width 20. Empty rectangles are skipped because SVG does not accept a negative width.
void addRect(std::string& out, const ChartRect& rect, const ChartColor& color) {
  if (isEmptyRect(rect)) return;
  out += "<rect x=\"" + number(rect.left) + "\" y=\"" + number(rect.top) + "\" width=\"" +
         number(rect.right - rect.left) + "\" height=\"" + number(rect.bottom - rect.top) +
         "\" fill=\"" + colorText(color) + "\"/>\n";
}

void addLine(std::string& out, int x1, int y1, int x2, int y2, const ChartColor& color) {
  out += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) +
         "\" y2=\"" + number(y2) + "\" stroke=\"" + colorText(color) + "\"/>\n";
}

// SVG text collapses runs of spaces, which the info lines keep between their
// figures: every space after another one becomes a no-break space.
std::u16string keptSpaces(std::u16string_view text) {
  std::u16string kept(text);
  for (std::size_t i = 1; i < kept.size(); ++i) {
    // The previous character may already have been replaced in this same pass, hence the test for
    // both kinds of space. Of three spaces the first stays, the second changes, and the third
    // changes because it now follows a no-break space.
    if (kept[i] == u' ' && (kept[i - 1] == u' ' || kept[i - 1] == u'\u00A0')) kept[i] = u'\u00A0';
  }
  return kept;
}

enum class Anchor { Start, Middle, End };

// One line of text placed in a rectangle, centred vertically as the window does.
void addText(std::string& out, std::u16string_view text, const ChartRect& rect, Anchor anchor,
             const ChartFont& font, const ChartColor& color) {
  // The x coordinate and the text-anchor below are one choice: the anchor says which point of the
  // text sits at x. Changing only one would shift the text out of its rectangle.
  const int x = anchor == Anchor::Start    ? rect.left
                : anchor == Anchor::Middle ? (rect.left + rect.right) / 2
                                           : rect.right;
  const char* anchorText = anchor == Anchor::Start    ? "start"
                           : anchor == Anchor::Middle ? "middle"
                                                      : "end";
  // Spaces are replaced before escaping, while the text is still UTF-16 and a no-break space is a
  // single unit.
  out += "<text x=\"" + number(x) + "\" y=\"" + number((rect.top + rect.bottom) / 2) +
         "\" dominant-baseline=\"central\" text-anchor=\"" + anchorText + "\" fill=\"" +
         colorText(color) + "\"" + fontAttributes(font) + ">" + markupText(keptSpaces(text)) +
         "</text>\n";
}

ChartColor seriesColor(const ChartPalette& palette, ChartSeries series) {
  switch (series) {
    case ChartSeries::Gain: return palette.gain;
    case ChartSeries::Loss: return palette.loss;
    case ChartSeries::Cumulative: return palette.cumulative;
    case ChartSeries::Inflation: return palette.inflation;
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new series is not handled.
  return palette.text;
}

// A line through the points, then a round marker on each.
void addSeries(std::string& out, const std::vector<std::array<int, 2>>& points,
               const ChartColor& color, int width, bool dotted) {
  if (points.empty()) return;
  out += "<polyline fill=\"none\" stroke=\"" + colorText(color) + "\" stroke-width=\"" +
         number(width) + "\"" + (dotted ? " stroke-dasharray=\"2 2\"" : "") + " points=\"";
  for (const auto& [x, y] : points) out += number(x) + "," + number(y) + " ";
  out += "\"/>\n";
  // The markers follow the line so that they cover it. With a single year the polyline shows
  // nothing and the marker alone makes the value visible.
  for (const auto& [x, y] : points) {
    out += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" +
           number(chartMarkerRadius(kDpi)) + "\" fill=\"" + colorText(color) + "\"/>\n";
  }
}

std::array<ChartLegendEntry, 4> legendOf(const ChartRect& client, bool withBenchmark) {
  std::array<int, 4> widths{};
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // Counts UTF-16 units, so a ten-letter label is taken as 60 pixels wide. The widths keep the
    // order of kChartLegendLabels.
    widths[i] = static_cast<int>(kChartLegendLabels[i].text.size()) * kAverageSmallCharWidth;
  }
  return chartLegend(client, widths, kDpi, withBenchmark);
}

void addPlot(std::string& out, const ChartView& view, const ChartPalette& palette,
             const ChartRect& client, const ChartPlot& plot, const ChartValueRange& range) {
  const bool withBenchmark = drawsInflationBenchmark(view);
  // Worked out before the title, whose rectangle is what the legend leaves free, though the legend
  // itself is drawn much later.
  const std::array<ChartLegendEntry, 4> legend = legendOf(client, withBenchmark);
  addText(out, chartTitle(view), chartTitleRectBeside(client, legend, kDpi), Anchor::Start,
          kChartTitleFont, palette.text);
  for (const ChartGridLine& grid : chartGridLines(client, plot, range, kDpi, view.currency)) {
    addLine(out, plot.x0, grid.y, plot.x0 + plot.width, grid.y, palette.grid);
    addText(out, grid.label, grid.labelRect, Anchor::End, kChartSmallFont, palette.text);
  }
  const ChartZeroLine zero = chartZeroLine(plot, range);
  if (zero.visible) addLine(out, plot.x0, zero.y, plot.x0 + plot.width, zero.y, palette.zeroLine);
  const ChartRect frame = plotRect(plot);
  // Written out here because addRect always fills, and a filled frame would hide the grid.
  out += "<rect x=\"" + number(frame.left) + "\" y=\"" + number(frame.top) + "\" width=\"" +
         number(frame.right - frame.left) + "\" height=\"" + number(frame.bottom - frame.top) +
         "\" fill=\"none\" stroke=\"" + colorText(palette.grid) + "\"/>\n";
  const std::vector<ChartSlot> slots = chartSlots(plot, range, view.points, kDpi);
  // Collected while the bars are written, so that both lines come after the last bar and no bar
  // covers them.
  std::vector<std::array<int, 2>> benchmark, cumulative;
  for (const ChartSlot& slot : slots) {
    addRect(out, slot.bar, slot.gain ? palette.gain : palette.loss);
    addText(out, slot.yearText, slot.yearRect, Anchor::Middle, kChartSmallFont, palette.text);
    benchmark.push_back({slot.x, slot.benchmarkY});
    cumulative.push_back({slot.x, slot.cumulativeY});
  }
  if (withBenchmark) addSeries(out, benchmark, palette.inflation, 1, true);
  addSeries(out, cumulative, palette.cumulative, 2, false);
  for (const ChartLegendEntry& entry : legend) {
    if (entry.text.empty()) continue;  // left out
    addRect(out, entry.swatch, seriesColor(palette, entry.series));
    addText(out, entry.text, entry.textRect, Anchor::Start, kChartSmallFont, palette.text);
  }
  const ChartInfoBox box = chartInfoBox(client, kDpi);
  addRect(out, box.box, palette.infoBox);
  addLine(out, box.box.left, box.box.top, box.box.right, box.box.top, palette.grid);
  addText(out, chartInfoLine1(view), box.line1, Anchor::Start, kChartMediumFont, palette.text);
  addText(out, chartInfoLine2(view), box.line2, Anchor::Start, kChartMediumFont, palette.text);
}

// Each line of a hint centred in the rectangle.
void addHint(std::string& out, std::u16string_view hint, const ChartRect& rect,
             const ChartPalette& palette) {
  // One and a half times the font height, in whole pixels: a height of -16 gives 24.
  const int lineHeight = -kChartHintFont.height * 3 / 2;
  std::vector<std::u16string_view> lines;
  // Runs once more after the last line break, so a hint without breaks is one line. The pieces are
  // views into the hint and need it to stay alive.
  for (std::size_t start = 0;;) {
    const std::size_t end = hint.find(u'\n', start);
    lines.push_back(hint.substr(start, end == std::u16string_view::npos ? end : end - start));
    if (end == std::u16string_view::npos) break;
    start = end + 1;
  }
  const int middle = (rect.top + rect.bottom) / 2;
  // Moves up by half the block: two lines of 24 around a middle of 100 start at 76 and 100.
  int top = middle - static_cast<int>(lines.size()) * lineHeight / 2;
  for (const std::u16string_view line : lines) {
    addText(out, line, ChartRect{rect.left, top, rect.right, top + lineHeight}, Anchor::Middle,
            kChartHintFont, palette.hint);
    top += lineHeight;
  }
}

}  // namespace

std::string chartSvg(const ChartView& view, int width, int height) {
  // Always the light palette; the view's dark flag and high-contrast colours are not consulted.
  const ChartPalette palette = chartPalette(false);
  const ChartRect client{0, 0, width, height};
  // Only a viewBox is given, no fixed width or height, so the page decides the displayed size and
  // the drawing scales with it.
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + number(width) +
                    " " + number(height) + "\" font-family=\"'Segoe UI', Arial, sans-serif\">\n";
  const ChartPlot plot = chartPlotArea(client, kDpi);
  const ChartValueRange range = chartValueRange(view.points, drawsInflationBenchmark(view));
  // The order of the tests matters: missing data wins over a lack of room, and a flat range is
  // looked at only once the plot has room for its hint.
  if (!view.hasData) {
    addRect(out, client, palette.emptyBackground);
    addHint(out, kChartNoDataHint, client, palette);
  } else if (!hasPlotRoom(plot, kDpi)) {
    addRect(out, client, palette.background);
    addText(out, chartTitle(view), chartTitleRect(client, kDpi), Anchor::Start, kChartTitleFont,
            palette.text);
  } else if (!isDrawableRange(range)) {
    addRect(out, client, palette.background);
    addText(out, chartTitle(view), chartTitleRect(client, kDpi), Anchor::Start, kChartTitleFont,
            palette.text);
    addHint(out, kChartFlatDataHint, plotRect(plot), palette);
  } else {
    addRect(out, client, palette.background);
    addPlot(out, view, palette, client, plot, range);
  }
  out += "</svg>\n";
  return out;
}
