// Writes the report page of a workbook whose tax is converted at the NBP rates of a cache file, as the window makes it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "analysis/report.h"
#include "chart/chart_data.h"
#include "cpi/nbp_cache.h"
#include "statement/import.h"
#include "text/unicode.h"
#include "ui/tables/html_report.h"

// page_with_rates WORKBOOK RATES_CACHE PAGE
int main(int argc, char** argv) {
  // Exit code 2 means a wrong call; 1 means that an input gave nothing usable or the page was not
  // written.
  if (argc != 4) {
    std::fputs("usage: page_with_rates WORKBOOK RATES_CACHE PAGE\n", stderr);
    return 2;
  }
  std::ifstream cache(argv[2], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(cache)), std::istreambuf_iterator<char>());
  // The date is a fixed one far ahead, so the result does not depend on the day the program runs.
  const RateTable rates = parseNbpCache(text, CalendarDate{9999, 12, 31});
  // A file that cannot be opened reads as empty text, so a wrong path is caught by this check as
  // well.
  if (rates.days.empty()) {
    std::fputs("page_with_rates: no rates in the cache file\n", stderr);
    return 1;
  }
  ImportOptions options;
  options.openPositions = true;
  std::ifstream workbook(argv[1], std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(workbook)), std::istreambuf_iterator<char>());
  const Statement statement = loadStatement(std::move(bytes), options);
  if (!isLoaded(statement)) {
    std::fputs("page_with_rates: the workbook cannot be read\n", stderr);
    return 1;
  }
  Report report;
  computeReport(statement, estimatePortfolioValue(statement, 0), u"", 0, rates, report);
  ChartView chart;
  chart.currency = statement.currency;
  // The chart is built from the report, so the report must be computed first.
  setChartData(chart, report);
  HtmlReportInput input;
  // The input holds pointers to these three, so they must live until buildHtmlReport returns.
  input.statement = &statement;
  input.report = &report;
  input.chart = &chart;
  // File name and time are fixed, so they add no difference between two runs on the same input.
  input.files = {u"konto-eur.xlsx"};
  input.accounts = {reportAccountText(statement)};
  input.madeAt = reportTimeText(2027, 1, 3, 12, 0);
  std::ofstream page(argv[3], std::ios::binary);
  page << buildHtmlReport(input);
  return page.good() ? 0 : 1;
}
