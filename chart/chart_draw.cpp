// The chart's GDI drawing: every pen, brush and font lives for one drawing only.
#include "chart/chart_draw.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_layout.h"
#include "chart/chart_style.h"
#include "chart/chart_summary.h"
#include "chart/chart_texts.h"
#include "chart/gdi_object.h"
#include "chart/pixel_scale.h"
#include "text/wide_view.h"

namespace {

// A pen, brush or font made for this drawing; deleted when it goes out of scope.
using GdiObject = OwnedGdiObject<HGDIOBJ>;

// Selects an object and puts the previous one back, so that the object is no
// longer selected when its GdiObject (declared before) deletes it.
class Selection {
 public:
  // SelectObject returns the object it replaces, or null when it fails; in that case the
  // destructor has nothing to put back.
  Selection(HDC dc, const GdiObject& object)
      : dc_(dc), previous_(SelectObject(dc, object.get())) {}
  ~Selection() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
  }
  // A copy would put the previous object back a second time, possibly after another one had been
  // selected.
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Text colour and background mode are the caller's again afterwards.
class SavedDcState {
 public:
  // SaveDC returns 0 on failure, and then nothing is restored. Otherwise the number names the
  // saved level, so RestoreDC returns to exactly that one.
  explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedDcState() {
    if (saved_ != 0) RestoreDC(dc_, saved_);
  }
  SavedDcState(const SavedDcState&) = delete;
  SavedDcState& operator=(const SavedDcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

COLORREF colorRef(const ChartColor& color) { return RGB(color.red, color.green, color.blue); }

RECT toRect(const ChartRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

ChartRect toChartRect(const RECT& r) {
  return ChartRect{static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                   static_cast<int>(r.bottom)};
}

// The caller owns the returned font. The structure starts zeroed, so fields not set here keep the
// system's defaults.
HGDIOBJ createFont(const ChartFont& designFont, int dpi) {
  const ChartFont font = chartFontAtDpi(designFont, dpi);
  LOGFONTW logFont{};
  logFont.lfHeight = font.height;
  logFont.lfWeight = font.weight;
  logFont.lfQuality = CLEARTYPE_QUALITY;
  // Copies at most LF_FACESIZE - 1 characters, 31 of 32, so the last one stays zero and ends the
  // name even if the face name is longer.
  for (std::size_t i = 0; i < kChartFontFace.size() && i + 1 < LF_FACESIZE; ++i) {
    logFont.lfFaceName[i] = static_cast<wchar_t>(kChartFontFace[i]);
  }
  return CreateFontIndirectW(&logFont);
}

HGDIOBJ createPen(int style, int width, const ChartColor& color) {
  if (style == PS_DOT && width > 1) {
    // A cosmetic pen wider than one pixel draws solid: a geometric one keeps the dots.
    LOGBRUSH brush{BS_SOLID, colorRef(color), 0};
    // Flat ends keep each dot to its own length; the default round caps would reach into the gaps
    // and close them at larger widths.
    return ExtCreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, static_cast<DWORD>(width), &brush,
                        0, nullptr);
  }
  return CreatePen(style, width, colorRef(color));
}

// FillRect takes the brush as an argument, so it is never selected and can be deleted on return.
// The right and bottom edges are not painted.
void fillRect(HDC dc, const ChartRect& rect, const ChartColor& color) {
  const GdiObject brush(CreateSolidBrush(colorRef(color)));
  const RECT r = toRect(rect);
  FillRect(dc, &r, static_cast<HBRUSH>(brush.get()));
}

// Draws with the font, colour and background mode currently set in the device context. The length
// is passed because a view need not end in a zero.
void drawText(HDC dc, std::u16string_view text, const ChartRect& rect, UINT format) {
  RECT r = toRect(rect);
  DrawTextW(dc, asWide(text), static_cast<int>(text.size()), &r,
            format);
}

// Measures in the selected font, so the font the text will be drawn with has to be selected first.
// If the call fails the size stays zero.
int textWidth(HDC dc, std::u16string_view text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, asWide(text),
                        static_cast<int>(text.size()), &size);
  return static_cast<int>(size.cx);
}

// LineTo leaves out the end point itself, so the pixel at x2, y2 is not painted.
void line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

ChartColor seriesColor(const ChartPalette& palette, ChartSeries series) {
  switch (series) {
    case ChartSeries::Gain:
      return palette.gain;
    case ChartSeries::Loss:
      return palette.loss;
    case ChartSeries::Cumulative:
      return palette.cumulative;
    case ChartSeries::Inflation:
      return palette.inflation;
  }
  return palette.text;
}

// DT_CALCRECT draws nothing: it wraps the text to the rectangle's width in the selected font and
// moves the bottom edge to fit. The change is made to a copy, so the caller's rectangle stays as
// it was.
int wrappedTextHeight(HDC dc, std::u16string_view text, const ChartRect& rect, UINT format) {
  RECT r = toRect(rect);
  DrawTextW(dc, asWide(text), static_cast<int>(text.size()), &r,
            format | DT_CALCRECT);
  return static_cast<int>(r.bottom - r.top);
}

// Single lines are centred by DT_VCENTER; wrapped text is placed in a centred band.
void drawHint(HDC dc, const ChartPalette& palette, std::u16string_view text, const ChartRect& rect,
              UINT format, int dpi) {
  // Selected before the height is measured below, as wrapping depends on the font. The text colour
  // and background mode set here are not put back by this function; both callers hold a
  // SavedDcState for that.
  const GdiObject font(createFont(kChartHintFont, dpi));
  const Selection useFont(dc, font);
  SetTextColor(dc, colorRef(palette.hint));
  SetBkMode(dc, TRANSPARENT);
  const ChartRect band = (format & DT_SINGLELINE) != 0
                             ? rect
                             : verticallyCentred(rect, wrappedTextHeight(dc, text, rect, format));
  drawText(dc, text, band, format);
}

void drawGrid(HDC dc, const ChartPalette& palette, const ChartRect& client, const ChartPlot& plot,
              const ChartValueRange& range, int dpi, std::u16string_view currency) {
  const GdiObject pen(createPen(PS_SOLID, lineWidthAtDpi(1, dpi), palette.grid));
  const Selection usePen(dc, pen);
  // The labels use the font and text colour that drawChart has set, and are aligned right so that
  // their ends line up.
  for (const ChartGridLine& grid : chartGridLines(client, plot, range, dpi, currency)) {
    line(dc, plot.x0, grid.y, plot.x0 + plot.width, grid.y);
    drawText(dc, grid.label, grid.labelRect, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  }
}

void drawZeroLine(HDC dc, const ChartPalette& palette, const ChartPlot& plot,
                  const ChartValueRange& range, int dpi) {
  const ChartZeroLine zero = chartZeroLine(plot, range);
  if (!zero.visible) return;
  const GdiObject pen(createPen(PS_SOLID, lineWidthAtDpi(1, dpi), palette.zeroLine));
  const Selection usePen(dc, pen);
  line(dc, plot.x0, zero.y, plot.x0 + plot.width, zero.y);
}

// Four strokes around the plot and back to the start. Each leaves out its end pixel, which the
// next one begins with, so the corners are closed.
void drawFrame(HDC dc, const ChartPalette& palette, const ChartPlot& plot, int dpi) {
  const GdiObject pen(createPen(PS_SOLID, lineWidthAtDpi(1, dpi), palette.grid));
  const Selection usePen(dc, pen);
  const ChartRect r = plotRect(plot);
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.right, r.top);
  LineTo(dc, r.right, r.bottom);
  LineTo(dc, r.left, r.bottom);
  LineTo(dc, r.left, r.top);
}

void drawBars(HDC dc, const ChartPalette& palette, const std::vector<ChartSlot>& slots) {
  for (const ChartSlot& slot : slots) {
    // A bar without area is not painted, but its year is still written below.
    if (!isEmptyRect(slot.bar)) fillRect(dc, slot.bar, slot.gain ? palette.gain : palette.loss);
    drawText(dc, slot.yearText, slot.yearRect, DT_SINGLELINE | DT_CENTER);
  }
}

// A line through the points, then a round marker on each.
void drawSeries(HDC dc, const std::vector<POINT>& points, const ChartColor& color, int style,
                int width, int markerRadius) {
  // The code below reads the first point, so an empty series has to end here. A single point gets
  // no line, just its marker.
  if (points.empty()) return;
  {
    // The block ends the line pen's life before the markers start. Within it the pen is declared
    // before its selection, so it is deselected first and deleted afterwards.
    const GdiObject pen(createPen(style, width, color));
    const Selection usePen(dc, pen);
    MoveToEx(dc, points.front().x, points.front().y, nullptr);
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(dc, points[i].x, points[i].y);
  }
  const GdiObject brush(CreateSolidBrush(colorRef(color)));
  // Ellipse outlines with the selected pen; the null pen leaves the filled circle without a border
  // in some other colour.
  const GdiObject pen(createPen(PS_NULL, 0, color));
  const Selection useBrush(dc, brush);
  const Selection usePen(dc, pen);
  const int r = markerRadius;
  for (const POINT& p : points) Ellipse(dc, p.x - r, p.y - r, p.x + r, p.y + r);
}

// Measured with the font that is selected.
std::array<ChartLegendEntry, 4> legendLayout(HDC dc, const ChartRect& client, int dpi,
                                             bool withBenchmark) {
  // One width per label, in the order of kChartLegendLabels, because the layout matches them by
  // position.
  std::array<int, 4> widths{};
  for (std::size_t i = 0; i < widths.size(); ++i) {
    widths[i] = textWidth(dc, kChartLegendLabels[i].text);
  }
  return chartLegend(client, widths, dpi, withBenchmark);
}

void drawLegend(HDC dc, const ChartPalette& palette,
                const std::array<ChartLegendEntry, 4>& legend) {
  for (const ChartLegendEntry& entry : legend) {
    if (entry.text.empty()) continue;  // left out
    fillRect(dc, entry.swatch, seriesColor(palette, entry.series));
    drawText(dc, entry.text, entry.textRect, DT_SINGLELINE);
  }
}

// The title font is selected for this call alone, so the small font drawChart may have selected is
// back for the grid and the legend.
void drawTitle(HDC dc, const GdiObject& font, const ChartRect& rect, const ChartView& view) {
  const Selection useFont(dc, font);
  drawText(dc, chartTitle(view), rect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

// The two lines are written in whatever font the caller has selected, and drawChart selects the
// medium one just before.
void drawInfoBox(HDC dc, const ChartView& view, const ChartPalette& palette,
                 const ChartRect& client, int dpi) {
  const ChartInfoBox box = chartInfoBox(client, dpi);
  fillRect(dc, box.box, palette.infoBox);
  {
    const GdiObject pen(createPen(PS_SOLID, lineWidthAtDpi(1, dpi), palette.grid));
    const Selection usePen(dc, pen);
    line(dc, box.box.left, box.box.top, box.box.right, box.box.top);
  }
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  drawText(dc, chartInfoLine1(view), box.line1, format);
  drawText(dc, chartInfoLine2(view), box.line2, format);
}

}  // namespace

void drawChart(const ChartView& view, HDC dc, const RECT& clientRect, int dpi) {
  const ChartRect client = toChartRect(clientRect);
  // The high-contrast palette, when there is one, takes precedence over the light or dark choice.
  const ChartPalette palette = view.highContrastPalette.value_or(chartPalette(view.dark));
  // The fonts are declared before the saved state and the selections, so they are destroyed last.
  // GDI does not delete an object that is still selected, so moving them below a selection would
  // leak them.
  const GdiObject small(createFont(kChartSmallFont, dpi));
  const GdiObject medium(createFont(kChartMediumFont, dpi));
  const GdiObject title(createFont(kChartTitleFont, dpi));
  // Each return below, early or not, gives the caller its colour, background mode and selected
  // objects back through this destructor.
  const SavedDcState state(dc);

  fillRect(dc, client, palette.background);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colorRef(palette.text));

  const ChartPlot plot = chartPlotArea(client, dpi);
  // Too small a window shows the title alone, with no plot, legend or info box.
  if (!hasPlotRoom(plot, dpi)) {
    drawTitle(dc, title, chartTitleRect(client, dpi), view);
    return;
  }
  // One flag decides whether the benchmark counts in the value range, has a legend entry and is
  // drawn. Taken from separate tests, the line could run outside a range worked out without it.
  const bool withBenchmark = drawsInflationBenchmark(view);
  const ChartValueRange range = chartValueRange(view.points, withBenchmark);
  // A span below 1, or one that is not finite, has no usable grid; the plot area then shows a hint
  // instead.
  if (!isDrawableRange(range)) {
    drawTitle(dc, title, chartTitleRect(client, dpi), view);
    drawHint(dc, palette, kChartFlatDataHint, plotRect(plot),
             DT_CENTER | DT_VCENTER | DT_WORDBREAK, dpi);
    return;
  }

  // Selected before the legend is laid out, because its labels are measured in the current font.
  // The legend comes before the title, whose rectangle depends on the room the legend leaves.
  const Selection useSmall(dc, small);
  const std::array<ChartLegendEntry, 4> legend = legendLayout(dc, client, dpi, withBenchmark);
  drawTitle(dc, title, chartTitleRectBeside(client, legend, dpi), view);
  // Later drawing covers earlier drawing: grid, zero line and frame lie under the bars, the bars
  // under the two lines, and the cumulative line on top of the inflation line.
  drawGrid(dc, palette, client, plot, range, dpi, view.currency);
  drawZeroLine(dc, palette, plot, range, dpi);
  drawFrame(dc, palette, plot, dpi);
  const std::vector<ChartSlot> slots = chartSlots(plot, range, view.points, dpi);
  drawBars(dc, palette, slots);
  std::vector<POINT> benchmark;
  std::vector<POINT> cumulative;
  for (const ChartSlot& slot : slots) {
    benchmark.push_back(POINT{slot.x, slot.benchmarkY});
    cumulative.push_back(POINT{slot.x, slot.cumulativeY});
  }
  if (withBenchmark) {
    drawSeries(dc, benchmark, palette.inflation, PS_DOT, lineWidthAtDpi(1, dpi),
               chartMarkerRadius(dpi));
  }
  drawSeries(dc, cumulative, palette.cumulative, PS_SOLID, lineWidthAtDpi(2, dpi),
             chartMarkerRadius(dpi));
  drawLegend(dc, palette, legend);

  // Selected on top of the small font. On return the medium font is deselected first, then the
  // small one, and the fonts are deleted last.
  const Selection useMedium(dc, medium);
  drawInfoBox(dc, view, palette, client, dpi);
}

void drawChartWithoutData(const ChartView& view, HDC dc, const RECT& clientRect, int dpi) {
  const ChartRect client = toChartRect(clientRect);
  const ChartPalette palette = view.highContrastPalette.value_or(chartPalette(view.dark));
  const SavedDcState state(dc);
  fillRect(dc, client, palette.emptyBackground);
  drawHint(dc, palette, kChartNoDataHint, client, DT_SINGLELINE | DT_VCENTER | DT_CENTER, dpi);
}

// hasData is set in chart_data.cpp and means that there is at least one point, so drawChart has
// something to take its range from.
void renderChart(const ChartView& view, HDC dc, const RECT& client, int dpi) {
  if (view.hasData) {
    drawChart(view, dc, client, dpi);
  } else {
    drawChartWithoutData(view, dc, client, dpi);
  }
}

int chartWidthHoldingTitle(HDC dc, int dpi) {
  const GdiObject small(createFont(kChartSmallFont, dpi));
  const GdiObject title(createFont(kChartTitleFont, dpi));
  std::array<int, 4> legendWidths{};
  int titleWidth = 0;
  {
    // Each block selects the font its texts are measured in and deselects it at its end, so the
    // context is left as it was found and both fonts can be deleted. Nothing is painted here.
    const Selection useSmall(dc, small);
    for (std::size_t i = 0; i < legendWidths.size(); ++i) {
      legendWidths[i] = textWidth(dc, kChartLegendLabels[i].text);
    }
  }
  {
    const Selection useTitle(dc, title);
    titleWidth = textWidth(dc, kChartTitle);
  }
  return chartWidthForTitle(titleWidth, legendWidths, dpi, true);
}
