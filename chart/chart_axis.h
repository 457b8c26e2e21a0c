#pragma once
// The value axis: the range the plot covers, the grid step and the grid labels.
#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_view.h"
#include "text/home_currency.h"

struct ChartValueRange {
  double lo = 0;  // never above 0
  double hi = 0;
  double span = 0;
};

// Over the results, cumulative results and benchmark gains (0 always included),
// with 5 % room below and 13 % above. Values that are not numbers are passed over.
// Without the benchmark its gains are left out.
ChartValueRange chartValueRange(const std::vector<ChartPoint>& points, bool withBenchmark = true);

// Below a span of 1 there is nothing worth drawing; an infinite span cannot be drawn.
bool isDrawableRange(const ChartValueRange& range);

// The first of 1, 2, 2.5, 5 and 10 times the power of ten of span / 6 that is not smaller.
double chartGridStep(double span);

// The grid values from the step's multiple at or below lo up to hi (with a little
// tolerance); some may lie outside the plot. Empty for a range that cannot be drawn.
std::vector<double> chartGridValues(const ChartValueRange& range);

// "1.0M zł", "50k zł", "-50k zł", "200 zł"; "50k EUR" for another currency,
// "50k" when the currency is unknown (empty).
std::u16string chartAxisLabel(double value, std::u16string_view currency = kHomeCurrency);
