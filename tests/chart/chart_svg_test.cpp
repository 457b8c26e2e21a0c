// The chart's SVG: the window's parts from the same chart data, in the light colours, texts
// escaped.
#include "chart/chart_svg.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "chart/chart_data.h"
#include "chart/chart_summary.h"
#include "chart/chart_texts.h"
#include "text/markup_text.h"

namespace {

constexpr char kGainFill[] = "fill=\"#388e3c\"";
constexpr char kLossFill[] = "fill=\"#c62828\"";

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// A text element's content; appended, since GCC 12 warns falsely on a literal added before a
// string.
std::string textElement(std::u16string_view text) {
  std::string element = ">";
  element += markupText(text);
  element += "</text>";
  return element;
}

// The no-break spaces that keep the runs of spaces, as plain spaces again.
std::string withPlainSpaces(const std::string& svg) {
  std::string plain;
  for (std::size_t at = 0; at < svg.size(); ++at) {
    const bool noBreak = svg[at] == '\xC2' && at + 1 < svg.size() && svg[at + 1] == '\xA0';
    plain += noBreak ? ' ' : svg[at];
    if (noBreak) ++at;
  }
  return plain;
}

// A gain in 2021, nothing in 2022, a loss in 2023, and a deposit before them.
ChartView chartOf(std::u16string currency, bool dark = false) {
  Report report;
  report.valid = true;
  report.firstTradeYear = 2021;
  report.lastTradeYear = 2023;
  report.years = {{2021, 1, 0, 0, 0, 3000}, {2023, 1, 0, 0, 0, -1200}};
  report.cashOps = {{2021, 1, 5, u"deposit", u"", 10000}};
  report.xirr = 0.05;
  report.totalProfit = 1800;
  ChartView view;
  view.currency = std::move(currency);
  view.dark = dark;
  setChartData(view, report);
  return view;
}

}  // namespace

TEST(ChartSvg, BarsLinesLegendAndInfoBoxOfAPlnAccount) {
  const ChartView view = chartOf(u"PLN");
  const std::string svg = chartSvg(view, 900, 480);
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  // One bar each for the gain and the loss (none for the empty year), plus the legend's swatch.
  EXPECT_EQ(count(svg, kGainFill), 2u);
  EXPECT_EQ(count(svg, kLossFill), 2u);
  EXPECT_EQ(count(svg, "<polyline"), 2u);
  EXPECT_EQ(count(svg, "stroke-dasharray"), 1u);
  EXPECT_EQ(count(svg, "<circle"), 2 * view.points.size());
  for (const char* year : {">2021</text>", ">2022</text>", ">2023</text>"}) {
    EXPECT_EQ(count(svg, year), 1u) << year;
  }
  // A browser collapses runs of plain spaces; the info lines keep theirs.
  EXPECT_EQ(svg.find("  "), std::string::npos);
  const std::string plain = withPlainSpaces(svg);
  for (const std::u16string& text :
       {chartTitle(view), chartInfoLine1(view), chartInfoLine2(view),
        std::u16string(u"Inflacja GUS (benchmark)"), std::u16string(u"Zysk roczny")}) {
    EXPECT_NE(plain.find(withPlainSpaces(textElement(text))), std::string::npos)
        << markupText(text);
  }
}

TEST(ChartSvg, AnotherCurrencyHasNoBenchmark) {
  const ChartView view = chartOf(u"EUR");
  const std::string svg = chartSvg(view, 900, 480);
  EXPECT_EQ(count(svg, "<polyline"), 1u);
  EXPECT_EQ(count(svg, "stroke-dasharray"), 0u);
  EXPECT_EQ(count(svg, "Inflacja GUS"), 0u);
  EXPECT_NE(withPlainSpaces(svg).find(withPlainSpaces(markupText(kNoBenchmarkText))),
            std::string::npos);
  EXPECT_NE(svg.find(">Wyniki portfela QVM (EUR)</text>"), std::string::npos);
}

TEST(ChartSvg, LightColoursAndEscapedTextsWhateverTheWindowShows) {
  const std::string svg = chartSvg(chartOf(u"<&>", true), 900, 480);
  EXPECT_NE(svg.find("fill=\"#fafafa\""), std::string::npos);
  EXPECT_EQ(svg.find("<&>"), std::string::npos);
  EXPECT_NE(svg.find("&lt;&amp;&gt;"), std::string::npos);
}

TEST(ChartSvg, EmptyAndFlatChartsShowTheirHints) {
  ChartView empty;
  const std::string none = chartSvg(empty, 900, 480);
  EXPECT_NE(none.find(markupText(kChartNoDataHint)), std::string::npos);
  EXPECT_EQ(count(none, "<polyline"), 0u);

  Report flat;
  flat.valid = true;
  flat.firstTradeYear = flat.lastTradeYear = 2022;
  flat.years = {{2022, 1, 0, 0, 0, 0}};
  ChartView view;
  setChartData(view, flat);
  const std::string svg = chartSvg(view, 900, 480);
  EXPECT_NE(svg.find(">Za ma\xC5\x82o danych liczbowych do narysowania wykresu.</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">Wpisz warto\xC5\x9B\xC4\x87 portfela i kliknij Przelicz.</text>"),
            std::string::npos);
  EXPECT_EQ(count(svg, "<polyline"), 0u);
  // Too small for a plot: the title alone.
  const std::string tiny = chartSvg(chartOf(u"PLN"), 60, 40);
  EXPECT_EQ(count(tiny, "<text"), 1u);
}
