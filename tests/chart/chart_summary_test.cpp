// The figures and text lines of the chart's information box.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart_summary.h"

namespace {

// Pins the figures and the Polish text lines that the info box derives from a ChartView. The first
// line comes from the return, the average inflation and its source; the second from the profit,
// the contribution and the last point. Both helpers leave the other fields at their defaults,
// under which a chart counts as covering the whole account.
ChartView viewWith(double xirr, double avgCpi) {
  ChartView view;
  view.xirr = xirr;
  view.avgCpi = avgCpi;
  view.cpiSource = u"cache GUS 2024";
  return view;
}

ChartPoint lastPoint(double cumulativeResult, double benchmarkGain) {
  ChartPoint p;
  p.year = 2024;
  p.cumulativeResult = cumulativeResult;
  p.benchmarkGain = benchmarkGain;
  return p;
}

TEST(ChartSummaryTest, TheFirstLineComparesTheReturnWithInflation) {
  // The real rate divides the growth factors instead of subtracting: 1.1234 / 1.05 - 1 = 6.99%.
  // Alfa is the plain difference, 12.34 - 5 = 7.34 points.
  EXPECT_EQ(chartInfoLine1(viewWith(0.1234, 0.05)),
            u"XIRR: 12.34%     Realna stopa: 6.99%/rok     Alfa vs CPI: +7.34 pp     "
            u"Śr. CPI: 5.0%/rok     Źródło CPI: cache GUS 2024");
  EXPECT_EQ(chartInfoLine1(viewWith(-0.031, 0.0421)),
            u"XIRR: -3.10%     Realna stopa: -7.01%/rok     Alfa vs CPI: -7.31 pp     "
            u"Śr. CPI: 4.2%/rok     Źródło CPI: cache GUS 2024");
}

// An XIRR of 0 is none, as everywhere: neither it nor the figures derived
// from it are invented.
TEST(ChartSummaryTest, WithoutAnXirrItAndTheFiguresFromItAreDashes) {
  EXPECT_FALSE(chartSummary(viewWith(0, 0.0599)).hasXirr);
  // Only an exact 0 means no return; a tiny one still counts.
  EXPECT_TRUE(chartSummary(viewWith(1e-9, 0.0599)).hasXirr);
  EXPECT_EQ(chartInfoLine1(viewWith(0, 0.0637)),
            u"XIRR: —     Realna stopa: —     Alfa vs CPI: —     "
            u"Śr. CPI: 6.4%/rok     Źródło CPI: cache GUS 2024");
}

// Under a symbol filter the chart holds no deposits: no contribution and no
// gap to the benchmark are claimed.
TEST(ChartSummaryTest, OnlyAChartOfTheWholeAccountWeighsItsContributions) {
  ChartView view = viewWith(0.05, 0.03);
  view.totalProfit = 1234.5;
  // The last point would give a gap of -250.5, so its absence from the text shows that the filter
  // suppresses it.
  view.points = {lastPoint(900, 1150.5)};
  view.wholeAccount = false;
  EXPECT_EQ(chartInfoLine2(view), u"Zysk łączny: 1\u00A0234,50 zł");
}

TEST(ChartSummaryTest, AnAverageInflationOfMinus100PercentOrLessMakesTheRealRateTheReturn) {
  // At -1 the divisor 1 + avgCpi is zero and below that it is negative, so the division is
  // skipped. At -0.5 it still applies: 1.08 / 0.5 - 1 = 116%.
  for (const double avgCpi : {-1.0, -1.5}) {
    SCOPED_TRACE(avgCpi);
    const ChartSummary summary = chartSummary(viewWith(0.08, avgCpi));
    EXPECT_DOUBLE_EQ(summary.realRatePercent, 8);
    EXPECT_DOUBLE_EQ(summary.alphaPoints, (0.08 - avgCpi) * 100);
  }
  EXPECT_NEAR(chartSummary(viewWith(0.08, -0.5)).realRatePercent, 116, 1e-9);
}

TEST(ChartSummaryTest, TheGapIsTheFinalResultAgainstTheFinalBenchmark) {
  ChartView view = viewWith(0, 0);
  EXPECT_EQ(chartSummary(view).gap, 0);
  // Two points with different gaps show that the last one counts: 900 - 1150.5, not 10 - 5.
  view.points = {lastPoint(10, 5), lastPoint(900, 1150.5)};
  EXPECT_DOUBLE_EQ(chartSummary(view).gap, -250.5);
}

TEST(ChartSummaryTest, TheSecondLineSaysAboveOrBelowInflationWithoutASign) {
  ChartView view = viewWith(0, 0);
  view.totalProfit = 1234.5;
  view.netContribution = -20;
  view.points = {lastPoint(900, 1150.5)};
  EXPECT_EQ(chartInfoLine2(view),
            u"Zysk łączny: 1\u00A0234,50 zł     Wkład netto: -20,00 zł     "
            u"Poniżej inflacji: 250,50 zł");
  // A gap of exactly zero reads as above inflation.
  view.points = {lastPoint(1150.5, 1150.5)};
  EXPECT_EQ(chartInfoLine2(view),
            u"Zysk łączny: 1\u00A0234,50 zł     Wkład netto: -20,00 zł     "
            u"Powyżej inflacji: 0,00 zł");
}

}  // namespace
