// The tax estimate of a EUR account in PLN, worked out by hand: rates of the days before, gaps,
// years without a rate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/report.h"
#include "analysis/tax_in_pln.h"

namespace {

constexpr double kCent = 1e-9;  // the figures below are exact to far less than a grosz

ClosedPosition position(CalendarDate closed, std::u16string symbol, double net) {
  ClosedPosition p;
  p.year = closed.year;
  p.month = closed.month;
  p.day = closed.day;
  p.symbol = std::move(symbol);
  p.type = u"BUY";
  p.grossPnl = net;
  p.netPnl = net;
  return p;
}

CashOperation cash(CalendarDate date, std::u16string type, double amount,
                   std::u16string symbol = u"") {
  CashOperation c;
  c.year = date.year;
  c.month = date.month;
  c.day = date.day;
  c.type = std::move(type);
  c.symbol = std::move(symbol);
  c.amount = amount;
  return c;
}

// The published rates of the account's days, with a gap from 3 January to 19
// February 2025. 1 May 2024 (a Wednesday) is a holiday.
RateTable eurRates() {
  RateTable table;
  table.days = {
      {{2023, 12, 27}, 4.3400}, {{2023, 12, 28}, 4.3500}, {{2024, 1, 4}, 4.3600},
      {{2024, 1, 5}, 4.3480},   {{2024, 1, 8}, 4.3700},   {{2024, 3, 11}, 4.3000},
      {{2024, 3, 12}, 4.3100},  {{2024, 4, 30}, 4.2950},  {{2024, 5, 2}, 4.3200},
      {{2025, 1, 2}, 4.2700},   {{2025, 2, 20}, 4.1500},  {{2026, 2, 27}, 4.2000},
      {{2026, 3, 2}, 4.2500},
  };
  table.checkedThrough = {2026, 3, 2};
  return table;
}

// 2023: a loss closed on Friday 29 December (Thursday's rate).
// 2024: a gain closed on Monday 8 January (Friday's rate), a loss closed on
//       Thursday 2 May, the day after the holiday (the rate of 30 April), and a
//       dividend with its withholding on Tuesday 12 March (Monday's rate).
// 2025: a loss with a rate (3 January) and a gain in the gap (14 February).
// 2026: a gain closed on Monday 2 March (Friday's rate).
Statement eurAccount() {
  Statement s;
  s.currency = u"EUR";
  s.closedPositions = {
      position({2023, 12, 29}, u"AAA", -200), position({2024, 1, 8}, u"AAA", 300),
      position({2024, 5, 2}, u"BBB", -50),    position({2025, 1, 3}, u"AAA", -100),
      position({2025, 2, 14}, u"BBB", 10),    position({2026, 3, 2}, u"AAA", 1000),
  };
  s.cashOperations = {
      cash({2023, 12, 1}, u"deposit", 5000),
      cash({2024, 3, 12}, u"DIVIDENT", 20, u"AAA"),
      cash({2024, 3, 12}, u"Withholding Tax", -3, u"AAA"),
  };
  s.fault = ReadFault::None;
  return s;
}

Report reportOf(const Statement& statement, const RateTable& rates,
                std::u16string_view filter = u"", int year = 0) {
  Report report;
  computeReport(statement, 0, filter, year, rates, report);
  return report;
}

TEST(TaxInPln, EveryAmountAtTheRateOfTheLastPublicationBeforeItsDay) {
  const Report report = reportOf(eurAccount(), eurRates());
  const TaxSummary& tax = report.tax;
  EXPECT_TRUE(tax.converted);
  EXPECT_FALSE(tax.allYearsEstimated);
  ASSERT_EQ(tax.years.size(), 4u);

  // −200 × 4.3500
  EXPECT_EQ(tax.years[0].year, 2023);
  EXPECT_NEAR(tax.years[0].profit, -870.00, kCent);
  EXPECT_NEAR(tax.years[0].tradeTax, 0, kCent);

  // 300 × 4.3480 − 50 × 4.2950 = 1089.65; half of the 870 loss deducted.
  const TaxYear& y2024 = tax.years[1];
  EXPECT_TRUE(y2024.estimated);
  EXPECT_NEAR(y2024.profit, 1089.65, kCent);
  EXPECT_NEAR(y2024.lossDeducted, 435.00, kCent);
  EXPECT_NEAR(y2024.taxBase, 654.65, kCent);
  EXPECT_NEAR(y2024.tradeTax, 124.3835, kCent);
  // 20 × 4.3000 and 3 × 4.3000 withheld: 16.34 − 12.90.
  EXPECT_NEAR(y2024.dividends, 86.00, kCent);
  EXPECT_NEAR(y2024.withheld, 12.90, kCent);
  EXPECT_NEAR(y2024.dividendTax, 3.44, kCent);
  EXPECT_NEAR(y2024.totalTax, 127.8235, kCent);

  // The gain of 14 February has no rate: 41 days after 2 January.
  const TaxYear& y2025 = tax.years[2];
  EXPECT_FALSE(y2025.estimated);
  EXPECT_EQ(y2025.firstDateWithoutRate.year, 2025);
  EXPECT_EQ(y2025.firstDateWithoutRate.month, 2);
  EXPECT_EQ(y2025.firstDateWithoutRate.day, 14);
  EXPECT_EQ(y2025.profit, 0);
  EXPECT_EQ(y2025.totalTax, 0);

  // 1000 × 4.2000; the rest of 2023's loss, never 2025's (−100 × 4.2700).
  const TaxYear& y2026 = tax.years[3];
  EXPECT_TRUE(y2026.estimated);
  EXPECT_NEAR(y2026.profit, 4200.00, kCent);
  EXPECT_NEAR(y2026.lossDeducted, 435.00, kCent);
  EXPECT_NEAR(y2026.tradeTax, 715.35, kCent);

  EXPECT_TRUE(tax.openLosses.empty());
  EXPECT_NEAR(tax.tradeTax, 839.7335, kCent);
  EXPECT_NEAR(tax.dividendTax, 3.44, kCent);
  EXPECT_NEAR(tax.totalTax, 843.1735, kCent);

  // Every other figure stays in euro.
  EXPECT_NEAR(report.closedPnl, 960, kCent);
  EXPECT_NEAR(report.dividendsNet, 17, kCent);
}

TEST(TaxInPln, OneYearIsThatYearOfTheWholeHistory) {
  const Report later = reportOf(eurAccount(), eurRates(), u"", 2026);
  ASSERT_EQ(later.tax.years.size(), 1u);
  EXPECT_NEAR(later.tax.years[0].tradeTax, 715.35, kCent);
  EXPECT_TRUE(later.tax.allYearsEstimated);
  EXPECT_TRUE(later.tax.converted);

  const Report gap = reportOf(eurAccount(), eurRates(), u"", 2025);
  ASSERT_EQ(gap.tax.years.size(), 1u);
  EXPECT_FALSE(gap.tax.years[0].estimated);
  EXPECT_FALSE(gap.tax.allYearsEstimated);
  EXPECT_EQ(gap.tax.totalTax, 0);
  // After 2025 only the rest of 2023's loss is open; 2025's own is not carried.
  ASSERT_EQ(gap.tax.openLosses.size(), 1u);
  EXPECT_EQ(gap.tax.openLosses[0].year, 2023);
  EXPECT_NEAR(gap.tax.openLosses[0].remaining, 435.00, kCent);
}

TEST(TaxInPln, ASymbolFilterLeavesOutTheOtherSymbolsAmountsAndTheirGaps) {
  const Report report = reportOf(eurAccount(), eurRates(), u"AAA");
  ASSERT_EQ(report.tax.years.size(), 4u);
  // 2025's AAA loss has a rate; the gap belongs to BBB.
  EXPECT_TRUE(report.tax.allYearsEstimated);
  EXPECT_NEAR(report.tax.years[1].profit, 1304.40, kCent);
  EXPECT_NEAR(report.tax.years[2].profit, -427.00, kCent);
}

TEST(TaxInPln, WithoutAnyRateNoYearIsEstimated) {
  const Report report = reportOf(eurAccount(), RateTable{});
  ASSERT_EQ(report.tax.years.size(), 4u);
  for (const TaxYear& row : report.tax.years) EXPECT_FALSE(row.estimated) << row.year;
  EXPECT_EQ(report.tax.years[0].firstDateWithoutRate.day, 29);
  EXPECT_TRUE(report.tax.openLosses.empty());
  EXPECT_EQ(report.tax.totalTax, 0);
}

TEST(TaxInPln, WithoutRatesTheEstimateIsTheAccountCurrencysAsBefore) {
  Report report;
  computeReport(eurAccount(), 0, u"", 0, report);
  EXPECT_FALSE(report.tax.converted);
  EXPECT_TRUE(report.tax.allYearsEstimated);
  ASSERT_EQ(report.tax.years.size(), 4u);
  EXPECT_NEAR(report.tax.years[1].profit, 250, kCent);
}

TEST(ConvertForTax, ConvertsTheTaxedOperationsOnlyAndNotesTheFirstDateWithoutARate) {
  const std::vector<CashOperation> operations = {
      cash({2024, 3, 12}, u"Free-funds Interest", 2),
      cash({2024, 3, 12}, u"Free-funds Interest Tax", -0.38),
      cash({2024, 3, 12}, u"withdrawal", -100),
      cash({2025, 2, 21}, u"DIVIDENT", 5),
      cash({2025, 2, 14}, u"DIVIDENT", 5),
  };
  const PlnTaxAmounts pln = convertForTax({}, operations, eurRates());
  // 2 × 4.3000, −0.38 × 4.3000 and 5 × 4.1500; the withdrawal is not converted.
  ASSERT_EQ(pln.cashOps.size(), 3u);
  EXPECT_NEAR(pln.cashOps[0].amount, 8.60, kCent);
  EXPECT_NEAR(pln.cashOps[1].amount, -1.634, kCent);
  EXPECT_NEAR(pln.cashOps[2].amount, 20.75, kCent);
  ASSERT_EQ(pln.withoutRate.size(), 1u);
  EXPECT_EQ(pln.withoutRate[0].year, 2025);
  EXPECT_EQ(pln.withoutRate[0].firstDate.day, 14);
}

TEST(DatesToConvert, SpansThePositionsAndTheTaxedOperations) {
  Statement statement = eurAccount();
  statement.cashOperations.push_back(cash({2027, 1, 1}, u"withdrawal", -10));
  const std::optional<DateRange> range = datesToConvert(statement);
  ASSERT_TRUE(range.has_value());
  EXPECT_EQ(range->from.year, 2023);
  EXPECT_EQ(range->from.month, 12);
  EXPECT_EQ(range->from.day, 29);  // the deposit of 1 December is not converted
  EXPECT_EQ(range->to.year, 2026);
  EXPECT_EQ(range->to.month, 3);
  EXPECT_EQ(range->to.day, 2);
  EXPECT_FALSE(datesToConvert(Statement{}).has_value());
}

// The console points to the window only where the cache converts every amount.
TEST(RatesCoverTax, OnlyWhenEveryTaxedAmountHasARate) {
  Statement statement = eurAccount();
  EXPECT_FALSE(ratesCoverTax(statement, eurRates()));  // 14 February 2025 lies in the gap
  statement.closedPositions.erase(statement.closedPositions.begin() + 4);
  EXPECT_TRUE(ratesCoverTax(statement, eurRates()));
  EXPECT_FALSE(ratesCoverTax(statement, RateTable{}));
  // A deposit is not converted: an account of deposits alone has nothing to cover.
  Statement deposits;
  deposits.cashOperations = {cash({2024, 1, 8}, u"deposit", 5000)};
  EXPECT_FALSE(ratesCoverTax(deposits, eurRates()));
}

}  // namespace
