// Julian days, the XIRR solver, and the returns of the whole period and of one year.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "analysis/xirr.h"

namespace {

// Checks three layers of the return calculation: day numbers, the solver for the yearly rate, and
// the two functions that turn cash operations into flows for it. Flows are signed from the
// investor's side, money paid in negative and money received positive, with times in years of
// 365.25 days. A rate of 0 stands for no result, so where two period results are compared, the
// value is first checked not to be 0. The npv helper confirms rates independently, and a plain
// bisection must repeat the solver's answers exactly.
CashOperation cash(int year, int month, int day, std::u16string type, double amount) {
  CashOperation c;
  c.year = year;
  c.month = month;
  c.day = day;
  c.type = std::move(type);
  c.amount = amount;
  return c;
}

// At the right rate this sum is 0: with 10 %, an amount of 1210 at time 2 counts 1210 / 1.21 =
// 1000 and balances -1000 at time 0. The rate must stay above -1, where the base of the power is
// 0.
double npv(const std::vector<CashFlow>& flows, double rate) {
  double sum = 0;
  for (const CashFlow& f : flows) sum += f.amount / std::pow(1 + rate, f.time);
  return sum;
}

}  // namespace

TEST(JulianDay, KnownDaysAndLeapYears) {
  EXPECT_EQ(julianDay(2000, 1, 1), 2451545);
  EXPECT_EQ(julianDay(1970, 1, 1), 2440588);
  EXPECT_EQ(julianDay(2024, 3, 1) - julianDay(2024, 2, 28), 2);
  EXPECT_EQ(julianDay(2023, 3, 1) - julianDay(2023, 2, 28), 1);
  EXPECT_EQ(julianDay(1900, 3, 1) - julianDay(1900, 2, 28), 1);  // 1900 is no leap year
  EXPECT_EQ(julianDay(2024, 12, 31) - julianDay(2024, 1, 1), 365);
}

TEST(JulianDay, AbsurdYearsDoNotOverflow) {
  EXPECT_EQ(julianDay(std::numeric_limits<std::int32_t>::max(), 12, 31),
            std::numeric_limits<std::int32_t>::max());
  EXPECT_LT(julianDay(std::numeric_limits<std::int32_t>::min(), 1, 1), 0);
}

TEST(ComputeXirr, NoResultCases) {
  const std::vector<std::vector<CashFlow>> cases = {
      {},
      {{0, -1000}},
      {{0, 1000}, {1, 500}},           // only money received
      {{0, -1000}, {1, -500}},         // only money paid in
      {{0, -1000}, {1, 0}},            // a final value of 0
      {{0, -1000}, {1, 0.5}},          // rate below -99.9 %
      {{0, -1}, {1, 1000}},            // rate 99900 %, beyond the widest bound
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(computeXirr(cases[i]), 0) << "case " << i;
  }
}

TEST(ComputeXirr, SolvesWithinAndBeyondTheFirstBracket) {
  struct Case {
    std::vector<CashFlow> flows;
    double rate;
  };
  const Case cases[] = {
      {{{0, -1000}, {1, 1100}}, 0.10},
      {{{0, -1000}, {1, 900}}, -0.10},
      {{{0, -1000}, {2, 1210}}, 0.10},
      {{{0, -1000}, {1, 5000}}, 4.0},    // needs the upper bound widened to 4
      {{{0, -1}, {1, 101}}, 100.0},      // needs the last bound, 128
  };
  for (const Case& c : cases) {
    const double r = computeXirr(c.flows);
    // The tolerance grows with 1 + rate: 1.1e-6 at 10 %, about 1e-4 at the rate of 100.
    EXPECT_NEAR(r, c.rate, 1e-6 * (1 + c.rate)) << c.rate;
  }
}

TEST(PeriodXirr, OneDaySpanGivesNoResult) {
  const std::vector<CashOperation> ops = {cash(2020, 1, 1, u"deposit", 1000)};
  EXPECT_EQ(periodXirr(ops, 0, 0, 0, 1100), 0);
  EXPECT_EQ(periodXirr(ops, 2020, 1, 1, 1100), 0);
  EXPECT_EQ(periodXirr({}, 2022, 1, 1, 1100), 0);
}

TEST(PeriodXirr, TwoDepositsAndTheLastTrade) {
  const std::vector<CashOperation> ops = {cash(2020, 1, 1, u"deposit", 1000),
                                          cash(2021, 1, 1, u"deposit", 1000),
                                          cash(2021, 6, 1, u"DIVIDENT", 50)};
  // 2310 is 1000 * 1.21 + 1000 * 1.1, so whole years would give exactly 10 %. The real times are
  // 366 and 731 days over 365.25, which moves the rate a little; hence the 0.002.
  const double r = periodXirr(ops, 2022, 1, 1, 2310);
  EXPECT_NEAR(r, 0.10, 0.002);
  const std::vector<CashFlow> flows = {{0, -1000}, {366 / 365.25, -1000}, {731 / 365.25, 2310}};
  // The flow list leaves the dividend out; counted as a flow, its 50 would push this sum away from
  // 0.
  EXPECT_NEAR(npv(flows, r), 0, 1e-6);
}

TEST(PeriodXirr, FlowsWithoutAPositiveDayNumberAreLeftOut) {
  const std::vector<CashOperation> ops = {cash(2020, 1, 1, u"deposit", 1000),
                                          cash(2021, 1, 1, u"deposit", 1000)};
  // These pin the two dates to day number 0 and to a negative one, so the test covers the limit
  // itself as well as a date below it.
  ASSERT_EQ(julianDay(-4713, 11, 24), 0);
  ASSERT_LT(julianDay(-4800, 3, 1), 0);
  std::vector<CashOperation> withAncient = ops;
  withAncient.push_back(cash(-4713, 11, 24, u"deposit", 1000));
  withAncient.push_back(cash(-4800, 3, 1, u"withdrawal", 500));
  const double r = periodXirr(ops, 2022, 1, 1, 2310);
  EXPECT_NE(r, 0);
  EXPECT_EQ(periodXirr(withAncient, 2022, 1, 1, 2310), r);
}

TEST(PeriodXirr, StoredSignOfWithdrawalsIsIgnored) {
  const std::vector<CashOperation> positive = {cash(2020, 1, 1, u"deposit", 1000),
                                               cash(2021, 1, 1, u"withdrawal", 200)};
  const std::vector<CashOperation> negative = {cash(2020, 1, 1, u"deposit", -1000),
                                               cash(2021, 1, 1, u"withdrawal", -200)};
  // The direction comes from the type alone: both lists give -1000, +200 and the final +1000.
  const double r = periodXirr(positive, 2022, 1, 1, 1000);
  EXPECT_NE(r, 0);
  EXPECT_EQ(periodXirr(negative, 2022, 1, 1, 1000), r);
}

TEST(PeriodXirr, OnlyWithdrawalsOrNoValueGiveNoResult) {
  const std::vector<CashOperation> withdrawals = {cash(2020, 1, 1, u"withdrawal", -100),
                                                  cash(2021, 1, 1, u"withdrawal", -100)};
  // Withdrawals and the final value are both money received, so no rate can balance them; the
  // second list is the mirror case, with nothing received.
  EXPECT_EQ(periodXirr(withdrawals, 2022, 1, 1, 1000), 0);
  const std::vector<CashOperation> deposits = {cash(2020, 1, 1, u"deposit", 100),
                                               cash(2021, 1, 1, u"deposit", 100)};
  EXPECT_EQ(periodXirr(deposits, 2022, 1, 1, 0), 0);
}

TEST(YearXirr, NoFlowsInTheYearCompoundsStartToEnd) {
  struct Case {
    int year;
    double days;
  };
  // 1 January to 31 December spans 364 days, or 365 in a leap year. Growth of 1.1 scaled to 365.25
  // days gives about 10.04 % for 2023 and 10.01 % for 2024, and matches only if both operations
  // are left out.
  for (const Case c : {Case{2023, 364}, Case{2024, 365}}) {
    const std::vector<CashOperation> otherYears = {cash(c.year - 1, 5, 1, u"deposit", 5000),
                                                   cash(c.year, 5, 1, u"DIVIDENT", 10)};
    const double r = yearXirr(otherYears, 1000, 1100, c.year);
    const double expected = std::pow(1.1, 365.25 / c.days) - 1;
    EXPECT_NEAR(r, expected, 1e-8) << c.year;
  }
}

TEST(YearXirr, DepositsOfTheYearAreFlows) {
  const std::vector<CashOperation> ops = {cash(2023, 7, 2, u"deposit", 500)};
  const double r = yearXirr(ops, 1000, 1600, 2023);
  // 182 days, so t is about 0.498. A gain of 100 on 1000 held all year and 500 held for half of it
  // is a rate near 8 %.
  const double t = (julianDay(2023, 7, 2) - julianDay(2023, 1, 1)) / 365.25;
  const std::vector<CashFlow> flows = {{0, -1000}, {t, -500}, {364 / 365.25, 1600}};
  EXPECT_GT(r, 0.05);
  EXPECT_NEAR(npv(flows, r), 0, 1e-6);
}

TEST(YearXirr, NoStartValueAndNoFlowsGivesNoResult) {
  EXPECT_EQ(yearXirr({}, 0, 1100, 2023), 0);
}

namespace {

// The bisection as described: every one of the 120 rounds unless the
// tolerance is met, the result being the last midpoint.
double referenceXirr(const std::vector<CashFlow>& flows) {
  // The lower bound stays above -1 to keep the powers finite; the upper one doubles from 1 to 128
  // at most while both ends have the same sign.
  double lo = -0.999, hi = 1.0;
  double fLo = npv(flows, lo), fHi = npv(flows, hi);
  while (fLo * fHi > 0 && hi < 100) fHi = npv(flows, hi *= 2);
  if (fLo * fHi > 0) return 0;
  double mid = 0;
  for (int round = 0; round < 120; ++round) {
    mid = (lo + hi) * 0.5;
    const double fMid = npv(flows, mid);
    if (std::fabs(fMid) < 1e-10) break;
    // The root stays between lo and hi: hi moves if the sign changes between lo and mid, otherwise
    // lo does. fLo has to follow lo, while fHi is not read again.
    if (fMid * fLo < 0) {
      hi = mid;
    } else {
      lo = mid;
      fLo = fMid;
    }
  }
  return mid;
}

}  // namespace

TEST(ComputeXirr, SameResultAsTheFullBisection) {
  std::vector<std::vector<CashFlow>> cases = {
      {{0, -1000}, {1, 1100}},
      {{0, -1000}, {0.5, -250}, {1.7, 300}, {2.2, 1200}},
      {{0, -1000}, {1, 1000}},          // root at exactly 0
      {{0, -1000}, {1, 1000.0000001}},  // root very close to 0
      {{0, -1e6}, {3, 2e6}},
      {{0, -1}, {1, 101}},
      {{0, -500}, {0.25, 100}, {0.5, -200}, {0.9, 650}},
  };
  // Many flows, as a long account history gives.
  std::vector<CashFlow> many;
  for (int i = 0; i < 500; ++i) many.push_back({i / 50.0, i % 3 == 0 ? 120.0 : -100.0 - i % 7});
  many.push_back({10.0, 40000});
  cases.push_back(many);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Compared without a tolerance: computeXirr must end on the very same midpoint, so even
    // another order of summing could fail here through the last bits.
    EXPECT_EQ(computeXirr(cases[i]), referenceXirr(cases[i])) << "case " << i;
  }
}
