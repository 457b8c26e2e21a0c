// Yearly results, contributions and the inflation benchmark of the chart.
#include "chart/chart_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "analysis/cash_types.h"
#include "chart/fused_multiply_add.h"
#include "cpi/cpi_source.h"

namespace {

// A date typed wrong can stretch the span to a million years, whose chart would
// take minutes to paint; no account history is this long.
constexpr std::int64_t kMaxChartYears = 1000;

struct YearSpan {
  std::int32_t first = 0;  // 0: nothing dated
  std::int32_t last = 0;
};

void widenSpan(YearSpan& span, std::int32_t year) {
  if (year == 0) return;
  if (span.first == 0 || year < span.first) span.first = year;
  if (span.last == 0 || year > span.last) span.last = year;
}

YearSpan chartSpan(const Report& report) {
  YearSpan span{report.firstTradeYear, report.lastTradeYear};
  for (const CashOperation& operation : report.cashOps) widenSpan(span, operation.year);
  return span;
}

// Of a longer span only its last years are charted.
std::int64_t yearCount(YearSpan& span) {
  span.last = std::max(span.last, span.first);
  const std::int64_t count = static_cast<std::int64_t>(span.last) - span.first + 1;
  if (count <= kMaxChartYears) return count;
  span.first = static_cast<std::int32_t>(span.last - kMaxChartYears + 1);
  return kMaxChartYears;
}

// The slot of a year in the span, or -1 outside it. Undated entries have no slot
// even in a span that reaches year 0.
std::int64_t slotOf(std::int32_t year, std::int32_t first, std::int64_t count) {
  if (year == 0) return -1;
  const std::int64_t i = static_cast<std::int64_t>(year) - first;
  return i >= 0 && i < count ? i : -1;
}

void fillYears(ChartView& view, const Report& report, YearSpan span) {
  const std::int64_t count = yearCount(span);
  const auto size = static_cast<std::size_t>(count);
  std::vector<double> results(size, 0.0);
  std::vector<double> flows(size, 0.0);
  for (const YearSummary& summary : report.years) {
    const std::int64_t i = slotOf(summary.year, span.first, count);
    if (i >= 0) results[static_cast<std::size_t>(i)] = summary.net;
  }
  for (const CashOperation& operation : report.cashOps) {
    const std::int64_t i = slotOf(operation.year, span.first, count);
    if (i >= 0 && isDepositOrWithdrawalType(operation.type)) {
      flows[static_cast<std::size_t>(i)] += operation.amount;
    }
  }
  view.years.reserve(size);
  double contribution = 0;
  for (std::size_t i = 0; i < size; ++i) {
    contribution += flows[i];
    view.years.push_back({static_cast<std::int32_t>(span.first + static_cast<std::int64_t>(i)),
                          results[i], contribution});
  }
}

}  // namespace

void setChartData(ChartView& view, const Report& report) {
  clearChartData(view);
  if (!report.valid) return;
  const YearSpan span = chartSpan(report);
  if (span.first == 0) return;
  fillYears(view, report, span);
  view.xirr = report.xirr;
  view.wholeAccount = !report.symbolFiltered;
  view.totalProfit = report.totalProfit;
  view.netContribution = report.netDeposited;
  if (view.cpiSource.empty()) view.cpiSource = cpiSourceLabel(CpiSource::BuiltIn, 0);
  computeBenchmark(view);
  view.hasData = !view.points.empty();
}

double lookupCpiRate(const ChartView& view, std::int32_t year) {
  for (const CpiEntry& entry : view.cpiEntries) {
    if (entry.year == year) return entry.rate;
  }
  for (const CpiEntry& entry : kBuiltInCpi) {
    if (entry.year == year) return entry.rate;
  }
  return kFallbackCpiRate;
}

void computeBenchmark(ChartView& view) {
  view.points.clear();
  view.points.reserve(view.years.size());
  double benchmark = 0;
  double previousContribution = 0;
  double cumulativeResult = 0;
  double product = 1;
  for (const ChartYear& y : view.years) {
    const double r = lookupCpiRate(view, y.year);
    cumulativeResult += y.result;
    // Last year's benchmark grows by the whole year's inflation, the year's new
    // money by half of it.
    benchmark = fusedMultiplyAdd(benchmark, 1 + r,
                                 (y.cumulativeContribution - previousContribution) * (r * 0.5 + 1));
    product *= 1 + r;
    view.points.push_back({y.year, y.result, cumulativeResult, y.cumulativeContribution,
                           benchmark - y.cumulativeContribution});
    previousContribution = y.cumulativeContribution;
  }
  const auto n = static_cast<std::int32_t>(view.years.size());
  view.avgCpi = n >= 1 ? std::pow(product, 1.0 / n) - 1 : 0;
}

bool takeCpiFigures(ChartView& view, std::vector<CpiEntry> entries, std::u16string source) {
  view.cpiEntries = std::move(entries);
  view.cpiSource = std::move(source);
  if (view.years.empty()) return false;
  computeBenchmark(view);
  view.hasData = !view.points.empty();
  return true;
}

void clearChartData(ChartView& view) {
  view.years.clear();
  view.points.clear();
  view.hasData = false;
}
