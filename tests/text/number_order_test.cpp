// Sorting figures with NaN among them: a strict weak ordering, NaN last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "text/number_order.h"

namespace {

// Runs both comparators and the three-way comparison over figures that include NaN, both
// infinities, both zeros and duplicates. The ordering axioms are checked first by brute force,
// then real sorts show that the NaNs end up behind the numbers in either direction. The tests
// share one constant list and sort copies of it.
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

const std::vector<double> kValues = {3.5,  kNan, -kInf, 0.0, -0.0,    kNan, 1e300, -2.0,
                                     kInf, 3.5,  -kNan, 7.0, -1e-300, kNan, 0.1};

using Order = bool (*)(double, double);

// Checks the axioms of a strict weak ordering on every pair and triple.
void expectStrictWeakOrdering(Order less, const std::vector<double>& values) {
  // Two values are equivalent when neither comes before the other, as with 0.0 and -0.0, or any
  // two NaNs here.
  const auto equivalent = [less](double x, double y) { return !less(x, y) && !less(y, x); };
  for (const double a : values) {
    EXPECT_FALSE(less(a, a)) << a;
    for (const double b : values) {
      if (less(a, b)) {
        EXPECT_FALSE(less(b, a)) << a << " " << b;
      }
      for (const double c : values) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c)) << a << " " << b << " " << c;
        }
        // This is the axiom a plain < breaks: 3.5 and NaN would be equivalent, NaN and 7.0 too,
        // yet 3.5 < 7.0.
        if (equivalent(a, b) && equivalent(b, c)) {
          EXPECT_TRUE(equivalent(a, c)) << a << " " << b << " " << c;
        }
      }
    }
  }
}

std::size_t countNans(const std::vector<double>& values) {
  return static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }));
}

TEST(NumberOrder, BothOrdersAreStrictWeakOrderings) {
  expectStrictWeakOrdering(lessWithNanLast, kValues);
  expectStrictWeakOrdering(greaterWithNanLast, kValues);
}

TEST(NumberOrder, AscendingSortPutsNanAfterEveryNumber) {
  std::vector<double> values = kValues;
  std::sort(values.begin(), values.end(), lessWithNanLast);
  // Four of the 15 values are NaN, so indices 0 to 10 must hold numbers and 11 to 14 NaNs.
  const std::size_t numbers = values.size() - countNans(kValues);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(std::isnan(values[i]), i >= numbers) << i;
  }
  // Only the part before the NaNs is checked, as the plain < used here has no meaningful order
  // with NaN in the range.
  EXPECT_TRUE(std::is_sorted(values.begin(), values.begin() + static_cast<long>(numbers)));
  EXPECT_EQ(values.front(), -kInf);
  EXPECT_EQ(values[numbers - 1], kInf);
}

TEST(NumberOrder, DescendingSortStillPutsNanLast) {
  std::vector<double> values = kValues;
  std::sort(values.begin(), values.end(), greaterWithNanLast);
  const std::size_t numbers = values.size() - countNans(kValues);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(std::isnan(values[i]), i >= numbers) << i;
  }
  EXPECT_TRUE(std::is_sorted(values.begin(), values.begin() + static_cast<long>(numbers),
                             [](double a, double b) { return a > b; }));
  EXPECT_EQ(values.front(), kInf);
}

TEST(NumberOrder, LargeSortWithManyNansUnderACheckingComparator) {
  // Enough elements for the introsort's partitioning, whose unguarded loops
  // can run past the range under a comparator that is no strict weak ordering.
  std::vector<double> values;
  // Every third element is NaN, 1334 in all; the others are whole numbers from -500 to 499 with
  // many repeats, for example 919 - 500 = 419 for i = 1.
  for (int i = 0; i < 4000; ++i) values.push_back(i % 3 == 0 ? kNan : (i * 7919) % 1000 - 500.0);
  const std::size_t nans = countNans(values);
  std::size_t violations = 0;
  // The counter is captured by reference because std::sort takes the comparator by value and may
  // copy it; a counter inside the comparator would be lost with the copies.
  std::sort(values.begin(), values.end(), [&violations](double a, double b) {
    // Every question std::sort asks must get a consistent answer.
    if (lessWithNanLast(a, a) || lessWithNanLast(b, b)) ++violations;
    if (lessWithNanLast(a, b) && lessWithNanLast(b, a)) ++violations;
    return lessWithNanLast(a, b);
  });
  EXPECT_EQ(violations, 0u);
  ASSERT_EQ(countNans(values), nans);
  const auto firstNan =
      std::find_if(values.begin(), values.end(), [](double v) { return std::isnan(v); });
  // A number left behind the first NaN would make this distance larger than the NaN count, so
  // equality proves the NaNs form one block at the end.
  EXPECT_EQ(static_cast<std::size_t>(values.end() - firstNan), nans);
  EXPECT_TRUE(std::is_sorted(values.begin(), firstNan));
}

// The results must be exactly -1, 0 or 1, not just of the right sign. NaN counts as greater than
// infinity and equal to another NaN, whatever its sign bit.
TEST(NumberOrder, ThreeWayCompareAgreesWithTheOrder) {
  struct Case {
    double a, b;
    int expected;
  };
  const Case cases[] = {
      {1, 2, -1},   {2, 1, 1},     {1, 1, 0},       {-0.0, 0.0, 0},   {-kInf, kInf, -1},
      {kNan, 1, 1}, {1, kNan, -1}, {kNan, kNan, 0}, {kInf, kNan, -1}, {kNan, -kNan, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compareWithNanLast(c.a, c.b), c.expected) << c.a << " " << c.b;
  }
}

}  // namespace
