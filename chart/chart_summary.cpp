// The chart's info box: XIRR against inflation and the gap to the benchmark.
#include "chart/chart_summary.h"

#include <cmath>
#include <string_view>

#include "chart/chart_number.h"
#include "text/home_currency.h"

namespace {

constexpr std::u16string_view kSeparator = u"     ";
constexpr std::u16string_view kDash = u"\u2014";

}  // namespace

ChartSummary chartSummary(const ChartView& view) {
  const double x = view.xirr;
  const double a = view.avgCpi;
  ChartSummary summary;
  summary.hasXirr = x != 0;
  summary.xirrPercent = x * 100;
  summary.realRatePercent = a > -1 ? ((1 + x) / (1 + a) - 1) * 100 : x * 100;
  summary.alphaPoints = (x - a) * 100;
  summary.avgCpiPercent = a * 100;
  if (!view.points.empty()) {
    const ChartPoint& last = view.points.back();
    summary.gap = last.cumulativeResult - last.benchmarkGain;
  }
  return summary;
}

std::u16string chartInfoLine1(const ChartView& view) {
  const ChartSummary s = chartSummary(view);
  std::u16string line = u"XIRR: ";
  line += s.hasXirr ? fixedText(s.xirrPercent, 2) + u"%" : std::u16string(kDash);
  // Inflation is a PLN comparison: for another currency the XIRR, and why
  // no more.
  if (!drawsInflationBenchmark(view)) {
    line += kSeparator;
    line += kNoBenchmarkText;
    return line;
  }
  line += kSeparator;
  line += u"Realna stopa: ";
  line += s.hasXirr ? fixedText(s.realRatePercent, 2) + u"%/rok" : std::u16string(kDash);
  line += kSeparator;
  line += u"Alfa vs CPI: ";
  line += s.hasXirr ? signedFixedText(s.alphaPoints, 2) + u" pp" : std::u16string(kDash);
  line += kSeparator;
  line += u"Śr. CPI: " + fixedText(s.avgCpiPercent, 1) + u"%/rok";
  line += kSeparator;
  line += u"Źródło CPI: " + view.cpiSource;
  return line;
}

std::u16string chartInfoLine2(const ChartView& view) {
  const ChartSummary s = chartSummary(view);
  std::u16string line = u"Zysk łączny: " + moneyText(view.totalProfit, view.currency);
  // Deposits carry no symbol: under a symbol filter there is no contribution
  // to weigh against inflation.
  if (!view.wholeAccount) return line;
  line += kSeparator;
  line += u"Wkład netto: " + moneyText(view.netContribution, view.currency);
  if (!drawsInflationBenchmark(view)) return line;
  line += kSeparator;
  line += s.gap >= 0 ? u"Powyżej inflacji: " : u"Poniżej inflacji: ";
  line += moneyText(std::fabs(s.gap), view.currency);
  return line;
}
