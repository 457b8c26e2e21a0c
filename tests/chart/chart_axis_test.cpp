// The chart's value range, grid step and grid labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_layout.h"

namespace {

// Follows chart points through the steps that lead to grid labels: the drawn values give a padded
// range, the range's span gives a round step, and multiples of that step become grid lines with
// texts. point and visibleLabels build the input and run the final stage on a fixed client area,
// so tests can compare plain lists. Two parameterised tables cover steps and label formats, and
// the remaining tests deal with losses, empty input, infinities and NaN.
ChartPoint point(double result, double cumulative, double benchmark) {
  ChartPoint p;
  p.result = result;
  p.cumulativeResult = cumulative;
  p.benchmarkGain = benchmark;
  return p;
}

std::vector<std::u16string> visibleLabels(const ChartValueRange& range) {
  // The size is fixed because the lines are laid out in a plot area derived from it.
  const ChartRect client{0, 0, 800, 500};
  std::vector<std::u16string> labels;
  for (const ChartGridLine& line : chartGridLines(client, chartPlotArea(client), range)) {
    labels.push_back(line.label);
  }
  return labels;
}

TEST(ChartAxisTest, ALossAndALargeGainGiveAStepOf50kAndSixLabels) {
  // The contribution is far larger than every drawn value and does not count.
  ChartPoint last = point(250000, 248500, 1200);
  last.cumulativeContribution = 900000;
  const ChartValueRange range = chartValueRange({point(-1500, -1500, 0), last});
  // Values run from -1500 to 250000, a distance of 251500. The range adds 5% below (12575) and 13%
  // above (32695).
  EXPECT_DOUBLE_EQ(range.lo, -14075);
  EXPECT_DOUBLE_EQ(range.hi, 282695);
  EXPECT_NEAR(range.span / 6, 49461.67, 0.01);
  EXPECT_EQ(chartGridStep(range.span), 50000);
  const std::vector<double> values = chartGridValues(range);
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front(), -50000);  // a candidate below the plot
  // The range ends at 282695, so 250k is the last label; the candidate at -50000 lies under -14075
  // and gets none.
  EXPECT_EQ(visibleLabels(range),
            (std::vector<std::u16string>{u"0 zł", u"50k zł", u"100k zł", u"150k zł", u"200k zł",
                                         u"250k zł"}));
}

TEST(ChartAxisTest, ValuesUpToAThousandAreLabelledInPlainNumbersThen1k) {
  const ChartValueRange range = chartValueRange({point(0, 1000, 400)});
  // The span is 1180, a sixth of it is about 196.7, and the next round step is 200.
  EXPECT_EQ(chartGridStep(range.span), 200);
  EXPECT_EQ(visibleLabels(range), (std::vector<std::u16string>{u"0 zł", u"200 zł", u"400 zł",
                                                               u"600 zł", u"800 zł", u"1k zł"}));
}

TEST(ChartAxisTest, TheRangeNeverStartsAboveZeroAndLeavesRoomAbove) {
  const ChartValueRange range = chartValueRange({point(100, 200, 300)});
  // The smallest value is 100, yet the distance is measured from zero: 300 gives 15 below and 39
  // above.
  EXPECT_DOUBLE_EQ(range.lo, -15);
  EXPECT_DOUBLE_EQ(range.hi, 339);
  EXPECT_DOUBLE_EQ(range.span, 354);
  const ChartValueRange losses = chartValueRange({point(-400, -400, -100)});
  // With losses alone, zero acts as the highest value: -400 - 20 = -420 and 0 + 52 = 52.
  EXPECT_DOUBLE_EQ(losses.lo, -420);
  EXPECT_DOUBLE_EQ(losses.hi, 52);
}

struct StepCase {
  // Becomes the suffix of the test's name, so it must be unique in its table and hold only letters
  // and digits.
  const char* name;
  double span;
  double step;
};

class ChartGridStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(ChartGridStepTest, TakesTheFirstRoundStepNotBelowASixthOfTheSpan) {
  EXPECT_DOUBLE_EQ(chartGridStep(GetParam().span), GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, ChartGridStepTest,
    testing::Values(StepCase{"ExactPowerOfTen", 60, 10}, StepCase{"JustAboveOne", 6.6, 2},
                    StepCase{"Two", 12, 2}, StepCase{"TwoAndAHalf", 14.4, 2.5},
                    StepCase{"Five", 24, 5}, StepCase{"Ten", 48, 10},
                    StepCase{"SmallSpan", 1.2, 0.2}, StepCase{"Millions", 9e6, 2e6}),
    [](const testing::TestParamInfo<StepCase>& tested) { return std::string(tested.param.name); });

struct LabelCase {
  const char* name;
  double value;
  const char16_t* label;
};

class ChartAxisLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ChartAxisLabelTest, WritesMillionsThousandsOrPlainNumbersInZloty) {
  EXPECT_EQ(chartAxisLabel(GetParam().value), GetParam().label);
}

// The unit follows the magnitude, so -999 stays plain and -50000 is written in thousands. Negative
// zero loses its sign, and 2500 gives 2k because thousands carry no decimals.
INSTANTIATE_TEST_SUITE_P(
    Values, ChartAxisLabelTest,
    testing::Values(LabelCase{"Zero", 0, u"0 zł"}, LabelCase{"NegativeZero", -0.0, u"0 zł"},
                    LabelCase{"Plain", 800, u"800 zł"}, LabelCase{"PlainNegative", -999, u"-999 zł"},
                    LabelCase{"OneThousand", 1000, u"1k zł"},
                    LabelCase{"Thousands", 250000, u"250k zł"},
                    LabelCase{"NegativeThousands", -50000, u"-50k zł"},
                    LabelCase{"ThousandsRounded", 2500, u"2k zł"},
                    LabelCase{"OneMillion", 1000000, u"1.0M zł"},
                    LabelCase{"Millions", 2500000, u"2.5M zł"},
                    LabelCase{"NegativeMillion", -1000000, u"-1.0M zł"}),
    [](const testing::TestParamInfo<LabelCase>& tested) { return std::string(tested.param.name); });

TEST(ChartAxisTest, ARangeBelowOneOrNotFiniteCannotBeDrawn) {
  EXPECT_FALSE(isDrawableRange(chartValueRange({})));
  EXPECT_FALSE(isDrawableRange(chartValueRange({point(0, 0, 0), point(0, 0, 0)})));
  // Padding counts towards the limit of one: 0.5 spans 0.59 and is refused, while 1 spans 1.18 and
  // passes.
  EXPECT_FALSE(isDrawableRange(chartValueRange({point(0.5, 0.5, 0)})));
  EXPECT_TRUE(isDrawableRange(chartValueRange({point(1, 1, 0)})));
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(isDrawableRange(chartValueRange({point(infinity, 1, 0)})));
  // Both values are finite, but their distance of 2e308 overflows a double to infinity.
  EXPECT_FALSE(isDrawableRange(chartValueRange({point(1e308, -1e308, 0)})));
  EXPECT_TRUE(chartGridValues(chartValueRange({point(infinity, 1, 0)})).empty());
}

TEST(ChartAxisTest, ValuesThatAreNoNumbersArePassedOver) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ChartValueRange range = chartValueRange({point(nan, 100, nan)});
  // Only the 100 counts, together with the zero baseline: 5 below and 13 above.
  EXPECT_DOUBLE_EQ(range.lo, -5);
  EXPECT_DOUBLE_EQ(range.hi, 113);
}

TEST(ChartAxisTest, EveryDrawableRangeHasAFewGridValues) {
  for (const double top : {1.0, 3.7, 99.0, 1e5, 7.3e9, 1e300}) {
    SCOPED_TRACE(top);
    const std::vector<double> values = chartGridValues(chartValueRange({point(top, 0, 0)}));
    // A step is at least a sixth of the span and less than a third, so between three and six steps
    // fit; candidates outside the plot explain the wider limit.
    EXPECT_GE(values.size(), 4u);
    EXPECT_LE(values.size(), 10u);
  }
}

}  // namespace
