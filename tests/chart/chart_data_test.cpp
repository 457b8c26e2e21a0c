// The chart's yearly series and inflation benchmark built from a report.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/report.h"
#include "chart/chart_data.h"

namespace {

// Checks how a report becomes the chart's yearly series: the span of years, the results and
// contributions with their running sums, and the inflation benchmark with the rates behind it.
// Small builders fill in a Report by hand and chartOf passes it to setChartData; two tests run
// computeReport first, so that both stages have to agree. Tests that call setChartData again on
// the same ChartView check what a new report replaces and what outlives it, namely the delivered
// CPI figures and their label.
CashOperation cash(std::int32_t year, std::u16string type, double amount) {
  CashOperation c;
  c.year = year;
  c.month = 6;
  c.day = 15;
  c.type = std::move(type);
  c.amount = amount;
  return c;
}

YearSummary yearNet(std::int32_t year, double net) {
  YearSummary y;
  y.year = year;
  y.net = net;
  return y;
}

// Marked valid by hand because computeReport is not run here; setChartData empties the chart for a
// report that is not valid.
Report tradesReport(std::int32_t firstYear, std::int32_t lastYear) {
  Report report;
  report.valid = true;
  report.firstTradeYear = firstYear;
  report.lastTradeYear = lastYear;
  return report;
}

// Trade years of 0 stand for no trades, so the span comes from the dated cash operations alone.
Report depositsOnly(std::vector<CashOperation> operations) {
  Report report = tradesReport(0, 0);
  report.cashOps = std::move(operations);
  return report;
}

// Starts from a fresh view, so no delivered CPI figures are left over and the built-in table
// applies.
ChartView chartOf(const Report& report) {
  ChartView view;
  setChartData(view, report);
  return view;
}

TEST(ChartDataTest, AnEarlierDepositWidensTheSpan) {
  Report report = tradesReport(2019, 2021);
  report.years = {yearNet(2019, 300), yearNet(2021, -120)};
  report.cashOps = {cash(2017, u"deposit", 5000)};
  const ChartView view = chartOf(report);

  ASSERT_EQ(view.years.size(), 5u);
  ASSERT_EQ(view.points.size(), 5u);
  EXPECT_TRUE(view.hasData);
  const std::vector<std::int32_t> years = {2017, 2018, 2019, 2020, 2021};
  // 2018 and 2020 have no summary in the report: they get the result 0 and carry the running sum
  // on, which ends at 300 - 120 = 180.
  const std::vector<double> results = {0, 0, 300, 0, -120};
  const std::vector<double> running = {0, 0, 300, 300, 180};
  for (std::size_t i = 0; i < years.size(); ++i) {
    SCOPED_TRACE(years[i]);
    EXPECT_EQ(view.years[i].year, years[i]);
    EXPECT_EQ(view.points[i].year, years[i]);
    EXPECT_EQ(view.years[i].result, results[i]);
    EXPECT_EQ(view.points[i].cumulativeResult, running[i]);
    EXPECT_EQ(view.years[i].cumulativeContribution, 5000);
  }
}

TEST(ChartDataTest, ALaterWithdrawalWidensTheSpanAndLowersTheContribution) {
  Report report = tradesReport(2020, 2020);
  report.years = {yearNet(2020, 10)};
  // A withdrawal carries a negative amount, so contributions are plain sums: 1000 + (-400) = 600
  // in 2023.
  report.cashOps = {cash(2020, u"deposit", 1000), cash(2023, u"withdrawal", -400)};
  const ChartView view = chartOf(report);
  ASSERT_EQ(view.years.size(), 4u);
  EXPECT_EQ(view.years.front().year, 2020);
  EXPECT_EQ(view.years.back().year, 2023);
  EXPECT_EQ(view.years[2].cumulativeContribution, 1000);
  EXPECT_EQ(view.years[3].cumulativeContribution, 600);
}

TEST(ChartDataTest, ADepositIn2022GrowsByHalfThatYearsInflationThenByAllOfTheNext) {
  // The interest row stretches the span to 2023 without adding a contribution, which leaves the
  // second year purely to compounding.
  const ChartView view =
      chartOf(depositsOnly({cash(2022, u"deposit", 1000), cash(2023, u"interest", 5)}));
  ASSERT_EQ(view.points.size(), 2u);
  // Half of 14.4 % on 1000 is 72. In 2023 the whole 1072 grows by 11.4 % to 1194.208, a gain of
  // 194.208.
  EXPECT_NEAR(view.points[0].benchmarkGain, 72, 1e-9);
  EXPECT_NEAR(view.points[1].benchmarkGain, 1072 * 1.114 - 1000, 1e-9);
  EXPECT_EQ(view.points[1].cumulativeContribution, 1000);
  // The average is geometric, the rate that compounds to the same growth over both years: about
  // 12.89 %.
  EXPECT_NEAR(view.avgCpi, std::sqrt(1.144 * 1.114) - 1, 1e-12);
}

// For these amounts a multiply-then-add ends one bit off in the 2023 gain
// (0x1.be4a8d54bcc68p+7); the benchmark is rounded once.
TEST(ChartDataTest, TheBenchmarkIsOneFusedMultiplyAdd) {
  const ChartView view =
      chartOf(depositsOnly({cash(2022, u"deposit", 1000.19), cash(2023, u"deposit", 507.03)}));
  ASSERT_EQ(view.points.size(), 2u);
  // Compared exactly, as a tolerance would hide the difference. That 8 in the last hex digit is
  // one unit in the last place of the benchmark's value near 1730, before the deposits of 1507.22
  // are subtracted.
  EXPECT_EQ(view.points[1].benchmarkGain, 0x1.be4a8d54bcc6p+7);
}

// The report's rule: any type that holds "deposit" or "withdrawal" in any letter case.
TEST(ChartDataTest, ContributionsAreTheDepositsAndWithdrawalsTheReportCounts) {
  Statement statement;
  statement.fault = ReadFault::None;
  statement.cashOperations = {
      cash(2021, u"Deposit", 100),     cash(2021, u"deposit fee", 200),
      cash(2021, u"DEPOSIT", 300),     cash(2021, u"Withdrawal", -50),
      cash(2021, u"dividend", 70),     cash(2021, u"deposit", 1000),
      cash(2021, u"withdrawal", -250), cash(2021, u"interest", 5),
  };
  Report report;
  computeReport(statement, 0, u"", 0, report);
  const ChartView view = chartOf(report);
  ASSERT_EQ(view.years.size(), 1u);
  // 100 + 200 + 300 - 50 + 1000 - 250 = 1300: "deposit fee" counts for the word it holds, while
  // dividend and interest stay out.
  EXPECT_EQ(view.years[0].cumulativeContribution, 1300);
  EXPECT_EQ(view.years[0].cumulativeContribution, report.netDeposited);
}

TEST(ChartDataTest, YearsWithoutClosedPositionsHaveNoResult) {
  Report report = tradesReport(2018, 2022);
  report.years = {yearNet(2018, 50), yearNet(2022, 70)};
  const ChartView view = chartOf(report);
  ASSERT_EQ(view.points.size(), 5u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(view.points[i].result, 0);
  EXPECT_EQ(view.points[4].cumulativeResult, 120);
}

TEST(ChartDataTest, TheSummaryFiguresAreCopiedAndTheBuiltInLabelSetOnce) {
  Report report = tradesReport(2024, 2024);
  report.xirr = 0.07;
  report.totalProfit = 1234.5;
  report.netDeposited = 10000;
  ChartView view;
  setChartData(view, report);
  EXPECT_EQ(view.xirr, 0.07);
  EXPECT_EQ(view.totalProfit, 1234.5);
  EXPECT_EQ(view.netContribution, 10000);
  EXPECT_EQ(view.cpiSource, u"wbudowana 2025");

  EXPECT_TRUE(view.wholeAccount);

  // A label that is already there must survive the second call; an unconditional assignment would
  // put the built-in name over the delivered source.
  view.cpiSource = u"cache GUS 2024";
  report.symbolFiltered = true;
  setChartData(view, report);
  EXPECT_EQ(view.cpiSource, u"cache GUS 2024");
  EXPECT_FALSE(view.wholeAccount);
}

TEST(ChartDataTest, AReportWithoutDatedDataLeavesTheChartEmpty) {
  // The view is filled first and then reused, so anything left from the earlier report would show
  // below.
  ChartView view = chartOf(depositsOnly({cash(2021, u"deposit", 100)}));
  ASSERT_TRUE(view.hasData);

  Report invalid = depositsOnly({cash(2021, u"deposit", 100)});
  invalid.valid = false;
  setChartData(view, invalid);
  EXPECT_FALSE(view.hasData);
  EXPECT_TRUE(view.years.empty());
  EXPECT_TRUE(view.points.empty());

  // Year 0 marks an operation without a date, so even a valid report can have nothing to chart.
  setChartData(view, depositsOnly({cash(0, u"deposit", 100)}));
  EXPECT_FALSE(view.hasData);
  EXPECT_TRUE(view.years.empty());
}

TEST(ChartDataTest, AMisdatedOperationChartsOnlyTheLastThousandYears) {
  Report report = tradesReport(2020, 2021);
  report.years = {yearNet(2020, 10), yearNet(2021, 20)};
  report.cashOps = {cash(-3000, u"deposit", 100), cash(2021, u"deposit", 40)};
  const ChartView view = chartOf(report);
  // The span is cut at its old end: 2021 - 999 = 1022. The deposit of year -3000 falls outside and
  // is not carried into the first charted year, so contributions end at 40, not 140.
  ASSERT_EQ(view.years.size(), 1000u);
  EXPECT_EQ(view.years.front().year, 1022);
  EXPECT_EQ(view.years.back().year, 2021);
  EXPECT_EQ(view.years.back().cumulativeContribution, 40);
  EXPECT_EQ(view.points.back().cumulativeResult, 30);
}

TEST(ChartDataTest, YearsAtTheEndsOfTheIntegerRangeNeitherOverflowNorExhaustMemory) {
  // Last minus first is 4294967295, too much for a signed 32-bit integer, and a loop that runs a
  // 32-bit year while it is <= INT32_MAX would not end.
  Report report = tradesReport(INT32_MIN, INT32_MAX);
  report.years = {yearNet(INT32_MAX, 5)};
  const ChartView view = chartOf(report);
  ASSERT_EQ(view.years.size(), 1000u);
  EXPECT_EQ(view.years.back().year, INT32_MAX);
  EXPECT_EQ(view.points.back().result, 5);
}

TEST(ChartDataTest, TheFirstDeliveredFigureOfAYearWinsOverLaterOnesAndTheBuiltInTable) {
  ChartView view;
  // Out of order and with 2022 twice: 0.10 beats both the later 0.20 and the built-in 0.144.
  view.cpiEntries = {{2022, 0.10}, {2030, 0.04}, {2022, 0.20}};
  EXPECT_EQ(lookupCpiRate(view, 2022), 0.10);
  EXPECT_EQ(lookupCpiRate(view, 2030), 0.04);
  EXPECT_EQ(lookupCpiRate(view, 2023), 0.114);  // not delivered: the built-in row
}

TEST(ChartDataTest, AYearNoTableKnowsUsesTheFallbackRate) {
  ChartView view;
  EXPECT_EQ(lookupCpiRate(view, 2031), kFallbackCpiRate);
  EXPECT_EQ(lookupCpiRate(view, 1999), 0.025);
  view.cpiEntries = {{2024, 0.036}, {2025, 0.05}};
  // The latest delivered rate, 0.05 for 2025, is not carried forward to 2026.
  EXPECT_EQ(lookupCpiRate(view, 2026), 0.025);
}

TEST(ChartDataTest, TheAverageInflationOfOneYearIsThatYearsRate) {
  for (const std::int32_t year : {2015, 2022, 2040}) {
    SCOPED_TRACE(year);
    const ChartView view = chartOf(depositsOnly({cash(year, u"deposit", 100)}));
    // The geometric mean of one factor is that factor; the tolerance absorbs the rounding of
    // adding 1 and taking it away again.
    EXPECT_NEAR(view.avgCpi, lookupCpiRate(view, year), 1e-15);
  }
}

TEST(ChartDataTest, NewCpiFiguresRecomputeTheBenchmarkWhenThereAreYears) {
  ChartView empty;
  // False means there were no years to recompute; the figures and their label are stored all the
  // same.
  EXPECT_FALSE(takeCpiFigures(empty, {{2022, 0.2}}, u"GUS BDL 2022 (online)"));
  EXPECT_EQ(empty.cpiEntries.size(), 1u);
  EXPECT_EQ(empty.cpiSource, u"GUS BDL 2022 (online)");
  EXPECT_FALSE(empty.hasData);

  ChartView view = chartOf(depositsOnly({cash(2022, u"deposit", 1000)}));
  ASSERT_NEAR(view.points[0].benchmarkGain, 72, 1e-9);
  EXPECT_TRUE(takeCpiFigures(view, {{2022, 0.2}}, u"cache GUS 2022"));
  // Half of the delivered 20 % on 1000 is 100, in place of the 72 under the built-in rate.
  EXPECT_NEAR(view.points[0].benchmarkGain, 100, 1e-9);
  EXPECT_NEAR(view.avgCpi, 0.2, 1e-12);
  EXPECT_TRUE(view.hasData);
  EXPECT_EQ(view.cpiSource, u"cache GUS 2022");
  // The label of the delivered figures survives the next file.
  setChartData(view, depositsOnly({cash(2021, u"deposit", 10)}));
  EXPECT_EQ(view.cpiSource, u"cache GUS 2022");
}

TEST(ChartDataTest, ClearingEmptiesTheSeriesButKeepsTheFigures) {
  ChartView view = chartOf(depositsOnly({cash(2022, u"deposit", 1000)}));
  takeCpiFigures(view, {{2022, 0.2}}, u"cache GUS 2022");
  // The rates do not depend on the report, so they stay for the next one.
  clearChartData(view);
  EXPECT_FALSE(view.hasData);
  EXPECT_TRUE(view.years.empty());
  EXPECT_TRUE(view.points.empty());
  EXPECT_EQ(view.cpiEntries.size(), 1u);
}

TEST(ChartDataTest, AComputedReportChartsItsYearsAndDeposits) {
  Statement statement;
  ClosedPosition trade;
  trade.year = 2020;
  trade.month = 3;
  trade.day = 2;
  trade.symbol = u"ABC";
  trade.type = u"BUY";
  trade.grossPnl = 250;
  trade.netPnl = 250;
  statement.closedPositions = {trade};
  // The deposit opens the span in 2018 and the trade gives 2020 its result; 2019 lies between them
  // without data, which makes three years.
  statement.cashOperations = {cash(2018, u"deposit", 2000), cash(2020, u"withdrawal", -500)};
  statement.fault = ReadFault::None;
  Report report;
  computeReport(statement, 0, u"", 0, report);
  const ChartView view = chartOf(report);
  ASSERT_EQ(view.years.size(), 3u);
  EXPECT_EQ(view.years[0].year, 2018);
  EXPECT_EQ(view.years[2].result, 250);
  EXPECT_EQ(view.years[2].cumulativeContribution, 1500);
}

}  // namespace
