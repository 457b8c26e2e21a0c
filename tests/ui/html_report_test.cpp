// The report page: its sections, the workbook's texts escaped, key figures, nothing fetched, the
// disclaimer.
#include "ui/tables/html_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_data.h"
#include "statement/import.h"
#include "text/markup_text.h"
#include "text/unicode.h"

namespace {

// Renders whole report pages and searches their HTML for the fragments that must or must not be
// there. pageOf is the path the tests share: computeReport turns a statement into a report,
// setChartData takes the chart's figures from it, and buildHtmlReport writes the page from all
// three. Most pages start from handMadeStatement, whose few amounts let the taxes be worked out by
// hand and whose texts include markup; the last test loads the sample export instead.
ClosedPosition trade(int year, std::u16string symbol, double net) {
  return {year, 3, 10, std::move(symbol), u"BUY", net, 0, 0, net};
}

CashOperation cash(int year, std::u16string type, std::u16string symbol, double amount) {
  return {year, 5, 15, std::move(type), std::move(symbol), amount};
}

// A gain of 1000 in 2024 (tax 190), a US dividend of 1000 withheld at 15 %
// (top-up 40), and texts that are markup.
Statement handMadeStatement(std::u16string currency = u"PLN") {
  Statement s;
  s.fault = ReadFault::None;
  s.currency = std::move(currency);
  // Both trades close on 10 March, and the period named on the page runs between those two dates,
  // although the dividend of May 2024 is later.
  s.closedPositions = {trade(2023, u"<b>X&Y</b>.US", -200), trade(2024, u"AAPL.US", 1200)};
  s.cashOperations = {
      {2023, 1, 2, u"deposit", u"", 10000},
      cash(2024, u"DIVIDENT", u"<b>X&Y</b>.US", 1000),
      cash(2024, u"Withholding Tax", u"<b>X&Y</b>.US", -150),
  };
  OpenPosition open;
  open.symbol = u"<img src=x onerror=alert(1)>";
  open.type = u"BUY";
  open.volume = 2;
  open.year = 2024, open.month = 6, open.day = 1;
  // The amounts agree with each other: 2 shares at 10 cost 20, and at 12 they gain 4.
  open.openPrice = 10, open.marketPrice = 12, open.purchaseValue = 20, open.grossPnl = 4;
  s.openPositions = {open};
  s.openPositionsRead = true;
  return s;
}

// Keeps the statement, report and chart beside the HTML, so that a test can compare the page with
// the data it was made from.
struct Page {
  Statement statement;
  Report report;
  ChartView chart;
  std::string html;
};

// Year 0 stands for the whole history. The default file name has angle brackets, so it has to be
// escaped on the page.
Page pageOf(Statement statement, std::int32_t year = 0, std::u16string filter = u"",
            std::vector<std::u16string> files = {u"konto <1>.xlsx"},
            std::vector<std::u16string> accounts = {u"PLN"}) {
  Page page;
  page.statement = std::move(statement);
  computeReport(page.statement, 12000, filter, year, page.report);
  page.chart.currency = page.statement.currency;
  setChartData(page.chart, page.report);
  HtmlReportInput input;
  // The input holds pointers into page, so these members must be filled before buildHtmlReport
  // runs and stay alive until it returns.
  input.statement = &page.statement;
  input.report = &page.report;
  input.chart = &page.chart;
  input.files = std::move(files);
  input.accounts = std::move(accounts);
  input.year = year;
  input.symbolFilter = filter;
  // The time is passed in as text, so the expected page does not depend on the clock.
  input.madeAt = u"03.01.2027 21:30";
  page.html = buildHtmlReport(input);
  return page;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string utf8(std::u16string_view text) { return wideToUtf8(text); }

// Built by appending: GCC 12 warns falsely on a literal added before a string.
std::string enclosed(std::string_view before, const std::string& text, std::string_view after) {
  std::string out(before);
  out += text;
  out += after;
  return out;
}

}  // namespace

TEST(HtmlReport, EverySectionInPageOrder) {
  const std::string html = pageOf(handMadeStatement()).html;
  std::size_t at = 0;
  for (const std::u16string_view title : kHtmlReportSections) {
    const std::size_t found = html.find(enclosed("<h2>", utf8(title), "</h2>"), at);
    ASSERT_NE(found, std::string::npos) << utf8(title);
    // The next search starts here, so a section that comes before the one listed ahead of it is
    // not found.
    at = found;
  }
  EXPECT_TRUE(contains(html, "<h1>Raport portfela QVM</h1>"));
  EXPECT_TRUE(contains(html, "<svg "));
}

TEST(HtmlReport, TextsOfTheWorkbookAreEscaped) {
  const std::string html = pageOf(handMadeStatement()).html;
  EXPECT_FALSE(contains(html, "<b>X"));
  EXPECT_FALSE(contains(html, "<img"));
  EXPECT_TRUE(contains(html, "&lt;b&gt;X&amp;Y&lt;/b&gt;.US"));
  EXPECT_TRUE(contains(html, "&lt;img src=x onerror=alert(1)&gt;"));
  EXPECT_TRUE(contains(html, "konto &lt;1&gt;.xlsx"));
}

TEST(HtmlReport, NothingToRunAndNothingToFetch) {
  const std::string html = pageOf(handMadeStatement()).html;
  // The quote after src= matters: the escaped symbol still shows src=x as plain text, which loads
  // nothing.
  for (const char* part : {"<script", "<link", "<img", "<iframe", "<object", " src=\"", " href=\"",
                           "url(", "@import", "https:", "javascript:"}) {
    EXPECT_FALSE(contains(html, part)) << part;
  }
  // The one address is the SVG namespace, a name that is never fetched.
  std::size_t http = 0, at = 0;
  while ((at = html.find("http:", at)) != std::string::npos) ++http, ++at;
  EXPECT_EQ(http, 1u);
  EXPECT_TRUE(contains(html, "xmlns=\"http://www.w3.org/2000/svg\""));
}

TEST(HtmlReport, KeyFiguresAsTheWindowWritesThem) {
  const std::string html = pageOf(handMadeStatement()).html;
  // The trade tax of 2024: 19 % of 1200 less half of the loss of 200.
  EXPECT_TRUE(contains(html, utf8(u"209,00 z\u0142")));
  // The dividend's top-up of 40, in the tax table, its sum and the country table.
  EXPECT_TRUE(contains(html, utf8(u"40,00 z\u0142")));
  EXPECT_TRUE(contains(html, "<td class=\"n\">SUMA</td>"));
  EXPECT_TRUE(contains(html, utf8(u"<td class=\"r\">15 %</td>")));
  // Half of the loss of 2023 is left.
  EXPECT_TRUE(contains(html, utf8(u"Straty do przeniesienia:")));
  EXPECT_TRUE(contains(html, utf8(u"pozosta\u0142o: 100,00 z\u0142")));
  EXPECT_TRUE(contains(html, utf8(u"<dd>tavren ")));
  EXPECT_TRUE(contains(html, utf8(u"<dd>10.03.2023 \u2013 10.03.2024</dd>")));
  EXPECT_TRUE(contains(html, utf8(u"<dd>Ca\u0142a historia</dd>")));
  EXPECT_TRUE(contains(html, "<dd>03.01.2027 21:30</dd>"));
}

TEST(HtmlReport, ChosenYearAndFilterAreNamed) {
  const std::string html = pageOf(handMadeStatement(), 2024, u"aapl").html;
  EXPECT_TRUE(contains(html, "<dt>Rok</dt><dd>2024</dd>"));
  EXPECT_TRUE(contains(html, "<dt>Filtr symbolu</dt><dd>aapl</dd>"));
  // The other symbol's dividend falls in 2024 too, so it is the filter, not the year, that keeps
  // it out of the table cells.
  EXPECT_FALSE(contains(html, "X&amp;Y&lt;/b&gt;.US</td>"));
}

TEST(HtmlReport, EveryFileAndAccountOfASetIsNamed) {
  const std::string html =
      pageOf(handMadeStatement(), 0, u"", {u"a.xlsx", u"b & c.xlsx"}, {u"111", u"222"}).html;
  EXPECT_TRUE(contains(html, "<dt>Pliki</dt><dd>a.xlsx, b &amp; c.xlsx</dd>"));
  EXPECT_TRUE(contains(html, "<dt>Rachunki</dt><dd>111, 222</dd>"));
  // None given: a dash.
  EXPECT_TRUE(contains(pageOf(handMadeStatement(), 0, u"", {}, {}).html,
                       utf8(u"<dt>Rachunki</dt><dd>\u2014</dd>")));
}

TEST(HtmlReport, AccountInAnotherCurrency) {
  const std::string html = pageOf(handMadeStatement(u"EUR")).html;
  // The bytes C2 A0 are the no-break space between the thousands. The literal is split because a
  // hex escape takes in every hex digit after it, so the 200 would become part of it.
  EXPECT_TRUE(contains(html,
                       "1\xC2\xA0"
                       "200,00 EUR"));
  EXPECT_FALSE(contains(html, utf8(u"209,00 z\u0142")));
  EXPECT_TRUE(contains(html, utf8(u"Szacunek podatku wymaga kwot w PLN")));
}

TEST(HtmlReport, ClosesWithTheReadmeDisclaimer) {
  // Opened in text mode, which on Windows turns the line ends into the single newlines the
  // searches below rely on.
  std::ifstream file(std::string(TAVREN_SOURCE_DIR) + "/README.md");
  std::stringstream readme;
  readme << file.rdbuf();
  const std::string text = readme.str();
  const std::size_t start = text.find("## Disclaimer\n\n");
  ASSERT_NE(start, std::string::npos);
  // 15 is the length of the heading with its two newlines. If the paragraph ends the file, end is
  // npos and substr takes all that is left.
  const std::size_t end = text.find("\n\n", start + 15);
  std::string paragraph = text.substr(start + 15, end - start - 15);
  // A line break inside the paragraph counts as a space, and the Markdown backticks are dropped,
  // before the text is compared with the page.
  for (char& c : paragraph) c = c == '\n' ? ' ' : c;
  std::erase(paragraph, '`');
  const std::string escaped = markupText(utf8ToWide(paragraph));
  const std::string html = pageOf(handMadeStatement()).html;
  const std::size_t found = html.find(escaped);
  ASSERT_NE(found, std::string::npos);
  EXPECT_EQ(html.find("<section>", found), std::string::npos);  // nothing after it
}

TEST(HtmlReport, SampleExportHasEveryYearInItsChart) {
  Statement sample =
      loadStatement(utf8ToWide(std::string(TAVREN_SOURCE_DIR) + "/examples/sample-export.xlsx"));
  ASSERT_TRUE(isLoaded(sample));
  const Page page = pageOf(std::move(sample));
  const std::size_t svg = page.html.find("<svg ");
  ASSERT_NE(svg, std::string::npos);
  for (const ChartYear& year : page.chart.years) {
    // The search starts at the chart and wants the end of a text element, so the same year in a
    // table cell is not enough.
    EXPECT_NE(page.html.find(enclosed(">", std::to_string(year.year), "</text>"), svg),
              std::string::npos)
        << year.year;
  }
  EXPECT_TRUE(contains(page.html, "Dywidendy wg kraju"));
  EXPECT_TRUE(contains(page.html, "<td class=\"n\">Polska</td>"));
}
