// The chart's value range, grid step and grid labels.
#include "chart/chart_axis.h"

#include <cmath>
#include <string_view>

#include "chart/chart_number.h"
#include "text/home_currency.h"

namespace {

// A drawable range has at most about a dozen grid values; the cap only guards
// against a step that floating-point rounding made too small to advance.
constexpr std::size_t kMaxGridValues = 64;

// Both comparisons are false for a value that is not a number, so it leaves the limits as they
// were.
void takeValue(double value, double& mn, double& mx) {
  if (value < mn) mn = value;
  if (value > mx) mx = value;
}

}  // namespace

ChartValueRange chartValueRange(const std::vector<ChartPoint>& points, bool withBenchmark) {
  double mn = 0;
  double mx = 0;
  for (const ChartPoint& point : points) {
    takeValue(point.result, mn, mx);
    takeValue(point.cumulativeResult, mn, mx);
    if (withBenchmark) takeValue(point.benchmarkGain, mn, mx);
  }
  ChartValueRange range;
  // With values from -100 to 900 the range runs from -150 to 1030, a span of 1180. Both limits
  // started at 0, so mn is never positive here.
  range.lo = mn - (mx - mn) * 0.05;
  if (range.lo > 0) range.lo = 0;
  range.hi = mx + (mx - mn) * 0.13;
  range.span = range.hi - range.lo;
  return range;
}

bool isDrawableRange(const ChartValueRange& range) {
  return std::isfinite(range.span) && range.span >= 1;
}

double chartGridStep(double span) {
  const double raw = span / 6;
  // A span of 1180 gives raw = 196.7 and a magnitude of 100; factor 1 is too small and factor 2
  // gives a step of 200.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
    if (magnitude * factor >= raw) return magnitude * factor;
  }
  return magnitude * 10;
}

std::vector<double> chartGridValues(const ChartValueRange& range) {
  std::vector<double> values;
  if (!isDrawableRange(range)) return values;
  const double step = chartGridStep(range.span);
  const double limit = range.hi + step * 0.01;
  // For -150 to 1030 with step 200 this yields -200, 0, 200 and so on up to 1000. Repeated
  // addition collects rounding errors, and the hundredth of a step in the limit keeps a last value
  // that lands just above hi.
  for (double v = std::floor(range.lo / step) * step;
       v <= limit && values.size() < kMaxGridValues; v += step) {
    values.push_back(v);
  }
  return values;
}

std::u16string chartAxisLabel(double value, std::u16string_view currency) {
  value += 0.0;  // a negative zero reads as 0
  const double magnitude = std::fabs(value);
  std::u16string label;
  if (magnitude >= 1000000) {
    label = fixedText(value / 1000000, 1) + u"M";
  } else if (magnitude >= 1000) {
    label = fixedText(value / 1000, 0) + u"k";
  } else {
    label = fixedText(value, 0);
  }
  const std::u16string_view unit = moneyUnit(currency);
  if (unit.empty()) return label;  // the currency is unknown
  label += u' ';
  return label += unit;
}
