// The tax estimate: half of a loss per year, five years of carry-forward, dividend tax over withholding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/report.h"
#include "analysis/tax.h"

namespace {

// Feeds computeTax hand-made yearly results and cash operations and compares the rows per year,
// the losses still open and the totals with figures worked out by hand. The two helpers fill in
// just the fields these cases need, and the years of trade results are passed in ascending order,
// so a loss stands before the profit that uses it. The last test takes the longer path:
// computeReport gets a whole statement, and the estimate is read from the report's tax member.
YearSummary yearNet(int year, double net) {
  YearSummary y;
  y.year = year;
  y.trades = 1;
  y.net = net;
  return y;
}

// The symbol stays empty, which the symbol filter in the last test relies on. Withholding is
// passed as a negative amount, as a charge on the account.
CashOperation cash(int year, std::u16string type, double amount) {
  CashOperation c;
  c.year = year;
  c.month = 6;
  c.day = 1;
  c.type = std::move(type);
  c.amount = amount;
  return c;
}

}  // namespace

// The dividend alone would owe 100 × 0.19 − 5 = 14, yet without a yearly trade result there is no
// row and no tax.
TEST(ComputeTax, NoClosedPositionsGivesNoRows) {
  const TaxSummary t = computeTax({}, {cash(2022, u"DIVIDENT", 100), cash(2022, u"Withholding Tax", -5)});
  EXPECT_TRUE(t.years.empty());
  EXPECT_TRUE(t.openLosses.empty());
  EXPECT_EQ(t.tradeTax, 0);
  EXPECT_EQ(t.dividendTax, 0);
  EXPECT_EQ(t.totalTax, 0);
}

// The loss of 1000 allows 500 in one year: 800 − 500 = 300, taxed at 19% gives 57. The other 500
// stays open.
TEST(ComputeTax, HalfOfALossPerYear) {
  const TaxSummary t = computeTax({yearNet(2020, -1000), yearNet(2021, 800)}, {});
  ASSERT_EQ(t.years.size(), 2u);
  EXPECT_EQ(t.years[0].year, 2020);
  EXPECT_EQ(t.years[0].profit, -1000);
  EXPECT_EQ(t.years[0].lossDeducted, 0);
  EXPECT_EQ(t.years[0].taxBase, 0);
  EXPECT_EQ(t.years[0].tradeTax, 0);
  EXPECT_EQ(t.years[1].lossDeducted, 500);
  EXPECT_EQ(t.years[1].taxBase, 300);
  EXPECT_DOUBLE_EQ(t.years[1].tradeTax, 57);
  ASSERT_EQ(t.openLosses.size(), 1u);
  EXPECT_EQ(t.openLosses[0].year, 2020);
  EXPECT_EQ(t.openLosses[0].amount, 1000);
  EXPECT_EQ(t.openLosses[0].remaining, 500);
  EXPECT_DOUBLE_EQ(t.tradeTax, 57);
  EXPECT_DOUBLE_EQ(t.totalTax, 57);
}

// The yearly half is taken from the original 1000, not from the 500 left, so 2022 deducts 500
// again rather than 250 and nothing remains.
TEST(ComputeTax, LossUsedUpInTheSecondYearLeavesTheQueue) {
  const TaxSummary t = computeTax({yearNet(2020, -1000), yearNet(2021, 800), yearNet(2022, 800)}, {});
  ASSERT_EQ(t.years.size(), 3u);
  EXPECT_EQ(t.years[2].lossDeducted, 500);
  EXPECT_EQ(t.years[2].taxBase, 300);
  EXPECT_TRUE(t.openLosses.empty());
  EXPECT_DOUBLE_EQ(t.tradeTax, 2 * 300 * 0.19);
}

// 2021 may deduct 500 but needs 200. The unused part is not lost: 1000 − 200 = 800 stays open.
TEST(ComputeTax, SmallProfitUsesOnlyWhatItNeeds) {
  const TaxSummary t = computeTax({yearNet(2020, -1000), yearNet(2021, 200), yearNet(2022, 0)}, {});
  EXPECT_EQ(t.years[1].lossDeducted, 200);
  EXPECT_EQ(t.years[1].taxBase, 0);
  EXPECT_EQ(t.years[2].lossDeducted, 0);  // a zero result deducts nothing
  ASSERT_EQ(t.openLosses.size(), 1u);
  EXPECT_EQ(t.openLosses[0].remaining, 800);
}

TEST(ComputeTax, LossesExpireAfterFiveYears) {
  const TaxSummary expired = computeTax({yearNet(2015, -1000), yearNet(2021, 1000)}, {});
  EXPECT_EQ(expired.years[1].lossDeducted, 0);
  EXPECT_EQ(expired.years[1].taxBase, 1000);
  EXPECT_TRUE(expired.openLosses.empty());

  // 2023 is the fifth year after 2018 and still deducts; 2021 above is the sixth after 2015.
  const TaxSummary lastYear = computeTax({yearNet(2018, -1000), yearNet(2023, 1000)}, {});
  EXPECT_EQ(lastYear.years[1].lossDeducted, 500);
}

// The half applies to each loss separately, so one profit can draw on both: 50 + 200 = 250.
TEST(ComputeTax, OldestLossesFirst) {
  const TaxSummary t = computeTax({yearNet(2019, -100), yearNet(2020, -400), yearNet(2021, 1000)}, {});
  ASSERT_EQ(t.years.size(), 3u);
  EXPECT_EQ(t.years[2].lossDeducted, 250);
  EXPECT_EQ(t.years[2].taxBase, 750);
  ASSERT_EQ(t.openLosses.size(), 2u);
  EXPECT_EQ(t.openLosses[0].year, 2019);
  EXPECT_EQ(t.openLosses[0].remaining, 50);
  EXPECT_EQ(t.openLosses[1].year, 2020);
  EXPECT_EQ(t.openLosses[1].remaining, 200);

  // A profit smaller than the oldest half stops before the younger loss.
  const TaxSummary small = computeTax({yearNet(2019, -100), yearNet(2020, -400), yearNet(2021, 30)}, {});
  EXPECT_EQ(small.years[2].lossDeducted, 30);
  EXPECT_EQ(small.openLosses[0].remaining, 70);
  EXPECT_EQ(small.openLosses[1].remaining, 400);
}

// Both spellings count as dividends, 60 + 40 = 100, and the deposit does not. The tax is 19 less
// what was withheld, but never below zero: 30 withheld does not lower the 19 owed on the trades.
TEST(ComputeTax, DividendTopUpOverWithholding) {
  struct Case {
    double withholding;
    double withheld;
    double dividendTax;
  };
  const Case cases[] = {{-15, 15, 4}, {-19, 19, 0}, {-30, 30, 0}, {0, 0, 19}};
  for (const Case& c : cases) {
    std::vector<CashOperation> ops = {cash(2022, u"DIVIDENT", 60), cash(2022, u"Dividend", 40),
                                      cash(2022, u"deposit", 5000)};
    // The zero case has no withholding operation at all.
    if (c.withholding != 0) ops.push_back(cash(2022, u"Withholding Tax", c.withholding));
    const TaxSummary t = computeTax({yearNet(2022, 100)}, ops);
    ASSERT_EQ(t.years.size(), 1u);
    EXPECT_EQ(t.years[0].dividends, 100);
    EXPECT_EQ(t.years[0].withheld, c.withheld);
    EXPECT_NEAR(t.years[0].dividendTax, c.dividendTax, 1e-12) << c.withholding;
    EXPECT_NEAR(t.years[0].totalTax, c.dividendTax + 19, 1e-12);
    EXPECT_NEAR(t.dividendTax, c.dividendTax, 1e-12);
    EXPECT_NEAR(t.totalTax, c.dividendTax + 19, 1e-12);
  }
}

// One year with trades is enough for dividend-only years to get rows, before or after it. The
// operations are passed out of order on purpose.
TEST(ComputeTax, DividendOnlyYearsGetTheirOwnRowsInYearOrder) {
  const TaxSummary t = computeTax(
      {yearNet(2023, -50)},
      {cash(2024, u"DIVIDENT", 200), cash(2022, u"DIVIDENT", 100), cash(2022, u"Withholding Tax", -15),
       cash(2023, u"DIVIDENT", 10)});
  ASSERT_EQ(t.years.size(), 3u);
  EXPECT_EQ(t.years[0].year, 2022);
  EXPECT_EQ(t.years[0].profit, 0);
  EXPECT_EQ(t.years[0].tradeTax, 0);
  EXPECT_EQ(t.years[0].withheld, 15);
  EXPECT_NEAR(t.years[0].dividendTax, 4, 1e-12);
  EXPECT_EQ(t.years[1].year, 2023);
  EXPECT_EQ(t.years[1].profit, -50);
  EXPECT_NEAR(t.years[1].dividendTax, 1.9, 1e-12);  // a loss year still tops up dividends
  EXPECT_EQ(t.years[2].year, 2024);
  EXPECT_NEAR(t.years[2].dividendTax, 38, 1e-12);
  EXPECT_NEAR(t.dividendTax, 4 + 1.9 + 38, 1e-12);
  EXPECT_NEAR(t.totalTax, 4 + 1.9 + 38, 1e-12);
  EXPECT_EQ(t.tradeTax, 0);
  ASSERT_EQ(t.openLosses.size(), 1u);
  EXPECT_EQ(t.openLosses[0].amount, 50);
}

TEST(ComputeTax, ReportCarriesTheEstimateOfItsYears) {
  Statement s;
  s.fault = ReadFault::None;
  ClosedPosition loss, gain;
  loss.year = 2020, loss.month = 1, loss.day = 1, loss.netPnl = -1000;
  gain.year = 2021, gain.month = 1, gain.day = 1, gain.netPnl = 800;
  s.closedPositions = {loss, gain};
  s.cashOperations = {cash(2020, u"DIVIDENT", 100)};
  Report r;
  // The same report object serves all three calls, so the row counts below also show that no rows
  // of an earlier call remain.
  computeReport(s, 0, u"", 0, r);
  ASSERT_EQ(r.tax.years.size(), 2u);
  EXPECT_EQ(r.tax.years[0].dividends, 100);
  EXPECT_EQ(r.tax.years[1].taxBase, 300);

  // A single-year report deducts the loss of the year before, as the account
  // owes it, but owes nothing for that year's dividend.
  computeReport(s, 0, u"", 2021, r);
  ASSERT_EQ(r.tax.years.size(), 1u);
  EXPECT_EQ(r.tax.years[0].year, 2021);
  EXPECT_EQ(r.tax.years[0].taxBase, 300);
  EXPECT_EQ(r.tax.dividendTax, 0);

  // A symbol filter sees only its own trades: neither the loss nor the dividend.
  s.closedPositions[1].symbol.assign(1, u'B');
  // Only the gain now carries the symbol, so its 800 is taxed with no deduction.
  computeReport(s, 0, u"B", 2021, r);
  ASSERT_EQ(r.tax.years.size(), 1u);
  EXPECT_EQ(r.tax.years[0].taxBase, 800);
  EXPECT_EQ(r.tax.dividendTax, 0);
}
