// A portfolio's figures: accounts summed, one in EUR converted at local NBP rates, accounts without rates left out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/portfolio_pln.h"
#include "analysis/report.h"
#include "support/statement_readings.h"

namespace {

ClosedPosition closedOn(CalendarDate date, double net) {
  ClosedPosition p;
  p.year = date.year;
  p.month = date.month;
  p.day = date.day;
  p.symbol = u"KO.US";
  p.grossPnl = net;
  p.netPnl = net;
  return p;
}

CashOperation cashOn(CalendarDate date, const std::u16string& type, double amount) {
  CashOperation c;
  c.year = date.year;
  c.month = date.month;
  c.day = date.day;
  c.type = type;
  c.amount = amount;
  return c;
}

Statement account(const std::u16string& number, const std::u16string& currency,
                  std::vector<ClosedPosition> closed, std::vector<CashOperation> cash, double equity) {
  Statement s;
  s.accountNumber = number;
  s.currency = currency;
  s.closedPositions = std::move(closed);
  s.cashOperations = std::move(cash);
  s.equity = equity;
  s.fault = ReadFault::None;
  s.exportYear = 2023;
  s.exportMonth = 6;
  s.exportDay = 5;
  return s;
}

Report reportOf(const PlnPortfolio& portfolio) {
  Report report;
  computeReport(portfolio.statement, estimatePortfolioValue(portfolio.statement, 0), u"", 0, report);
  return report;
}

const TaxYear* taxYear(const Report& report, std::int32_t year) {
  for (const TaxYear& row : report.tax.years) {
    if (row.year == year) return &row;
  }
  return nullptr;
}

// Account A lost 1000 in 2021; account B gained 400 in 2021 and 1000 in 2022.
// The return sums each year before the carry-forward: 2021 is a loss of 600,
// of which half (300) is deducted in 2022: 700 taxed, 133 due. Each account on
// its own would owe 76 for 2021 and 190 for 2022.
TEST(PortfolioInPln, TwoAccountsInPlnGiveOneEstimateOfTheirSummedYears) {
  const Statement a = account(u"111", u"PLN", {closedOn({2021, 3, 1}, -1000)},
                              {cashOn({2021, 1, 4}, u"deposit", 5000)}, 4200);
  const Statement b = account(u"222", u"PLN", {closedOn({2021, 5, 5}, 400), closedOn({2022, 2, 2}, 1000)},
                              {cashOn({2021, 1, 5}, u"deposit", 2000)}, 0);
  const PlnPortfolio pln = portfolioInPln(joinExports({{u"a.xlsx", a}, {u"b.xlsx", b}}), {});
  EXPECT_TRUE(pln.leftOut.empty());
  EXPECT_FALSE(pln.converted);
  // The value defaults to the accounts' estimates: A's equity, B's deposits and results.
  EXPECT_DOUBLE_EQ(estimatePortfolioValue(pln.statement, 0), 4200 + 2000 + 1400);
  const Report report = reportOf(pln);
  EXPECT_DOUBLE_EQ(report.totalDeposits, 7000);
  EXPECT_DOUBLE_EQ(report.closedPnl, 400);
  ASSERT_EQ(report.years.size(), 2u);
  EXPECT_DOUBLE_EQ(report.years[0].net, -600);
  EXPECT_EQ(report.years[0].trades, 2);
  const TaxYear* year2022 = taxYear(report, 2022);
  ASSERT_NE(year2022, nullptr);
  EXPECT_DOUBLE_EQ(year2022->lossDeducted, 300);
  EXPECT_DOUBLE_EQ(year2022->taxBase, 700);
  EXPECT_NEAR(report.tax.totalTax, 133, 1e-9);
  EXPECT_EQ(report.trades.size(), 3u);
}

RateTable euroRates() {
  RateTable table;
  table.days = {{{2023, 3, 14}, 4.70}, {{2023, 6, 1}, 4.50}};
  table.checkedThrough = {2023, 6, 30};
  return table;
}

// PLN: +1000 from a position, a dividend of 100 with 19 withheld. EUR: -100
// closed on 15 March (4.70 the day before: -470), a dividend of 50 with 7.50
// withheld on 2 June (4.50: 225 and 33.75). Trades: 1000 - 470 = 530, 100.70
// due. Dividends: 325 at 19% is 61.75, less 52.75 withheld: 9. Together 109.70.
TEST(PortfolioInPln, APlnAndAnEurAccountGiveOnePlnTaxEstimate) {
  const Statement pln = account(u"111", u"PLN", {closedOn({2023, 2, 1}, 1000)},
                                {cashOn({2023, 4, 3}, u"DIVIDENT", 100), cashOn({2023, 4, 3}, u"Withholding Tax", -19)},
                                2000);
  const Statement eur = account(u"222", u"EUR", {closedOn({2023, 3, 15}, -100)},
                                {cashOn({2023, 6, 2}, u"DIVIDENT", 50), cashOn({2023, 6, 2}, u"Withholding Tax", -7.5)},
                                1000);
  const PlnPortfolio portfolio =
      portfolioInPln(joinExports({{u"a.xlsx", pln}, {u"b.xlsx", eur}}), {{u"EUR", euroRates()}});
  EXPECT_TRUE(portfolio.leftOut.empty());
  EXPECT_TRUE(portfolio.converted);
  // The EUR account's equity at the rate of its export date's last publication.
  EXPECT_DOUBLE_EQ(estimatePortfolioValue(portfolio.statement, 0), 2000 + 1000 * 4.50);
  const Report report = reportOf(portfolio);
  const TaxYear* year = taxYear(report, 2023);
  ASSERT_NE(year, nullptr);
  EXPECT_NEAR(year->taxBase, 530, 1e-9);
  EXPECT_NEAR(year->tradeTax, 100.70, 1e-9);
  EXPECT_NEAR(year->dividends, 325, 1e-9);
  EXPECT_NEAR(year->withheld, 52.75, 1e-9);
  EXPECT_NEAR(year->dividendTax, 9, 1e-9);
  EXPECT_NEAR(report.tax.totalTax, 109.70, 1e-9);
  // The records keep their accounts, for the tables' account column.
  for (const ClosedPosition& p : portfolio.statement.closedPositions) EXPECT_EQ(p.account, p.year == 2023 && p.month == 3 ? 1 : 0);
}

// Rates for every day of the range the account names (from ten days before
// its first date up to the day before its last) convert it whole; a day less
// at the end leaves it out.
TEST(PortfolioInPln, TheDatesToConvertNameEveryRateTheConversionReads) {
  const Statement eur = account(u"222", u"EUR", {closedOn({2023, 3, 15}, -100)},
                                {cashOn({2023, 1, 9}, u"deposit", 800)}, 1000);
  const std::optional<DateRange> dates = datesToConvertToPln(eur);
  ASSERT_TRUE(dates.has_value());
  const auto ratesUpTo = [&](CalendarDate last) {
    RateTable table;
    for (CalendarDate day = addDays(dates->from, -kMaxRateAgeDays); !isBefore(last, day); day = addDays(day, 1)) {
      table.days.push_back({day, 4.5});
    }
    table.checkedThrough = last;
    return table;
  };
  const Statement pln = account(u"111", u"PLN", {}, {cashOn({2023, 1, 2}, u"deposit", 3000)}, 0);
  const Portfolio portfolio = joinExports({{u"a.xlsx", pln}, {u"b.xlsx", eur}});
  EXPECT_TRUE(portfolioInPln(portfolio, {{u"EUR", ratesUpTo(addDays(dates->to, -1))}}).leftOut.empty());
  EXPECT_EQ(portfolioInPln(portfolio, {{u"EUR", ratesUpTo(addDays(dates->to, -2))}}).leftOut.size(), 1u);
  EXPECT_FALSE(datesToConvertToPln(Statement{}).has_value());
}

struct LeftOutCase {
  const char* name;
  Statement other;
  std::vector<CurrencyRates> rates;
  LeftOutReason reason;
  std::u16string currency;
};

class AccountLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

Statement euroAccount(CalendarDate closed) {
  return account(u"87654321", u"EUR", {closedOn(closed, 10)}, {cashOn({2023, 5, 5}, u"deposit", 100)}, 500);
}

Statement unknownCurrencyAccount() {
  Statement s = euroAccount({2023, 3, 15});
  s.currency.clear();
  s.unrecognisedCurrency = u"Euro";
  return s;
}

TEST_P(AccountLeftOut, LeavesTheTotalsAndTheTaxToTheOthersAndIsNamed) {
  const Statement pln = account(u"111", u"PLN", {closedOn({2023, 2, 1}, 1000)}, {cashOn({2023, 1, 2}, u"deposit", 3000)}, 0);
  const PlnPortfolio portfolio = portfolioInPln(joinExports({{u"a.xlsx", pln}, {u"b.xlsx", GetParam().other}}),
                                                GetParam().rates);
  ASSERT_EQ(portfolio.leftOut.size(), 1u);
  EXPECT_EQ(portfolio.leftOut[0].name, u"87654321");
  EXPECT_EQ(portfolio.leftOut[0].currency, GetParam().currency);
  EXPECT_EQ(portfolio.leftOut[0].reason, GetParam().reason);
  EXPECT_EQ(describeStatement(portfolio.statement), describeStatement(pln));
  const std::u16string text = leftOutAccountsText(portfolio.leftOut, u"\n");
  EXPECT_NE(text.find(u"87654321 (" + GetParam().currency + u")"), std::u16string::npos);
  EXPECT_EQ(text.back(), u'\n');
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, AccountLeftOut,
    ::testing::Values(LeftOutCase{"NoRatesAtAll", euroAccount({2023, 3, 15}), {}, LeftOutReason::NoRates, u"EUR"},
                      LeftOutCase{"OtherCurrencysRatesOnly", euroAccount({2023, 3, 15}), {{u"USD", euroRates()}},
                                  LeftOutReason::NoRates, u"EUR"},
                      // One amount without its rate leaves out the whole account, never a part of it.
                      LeftOutCase{"OneAmountWithoutItsRate", euroAccount({2019, 3, 15}), {{u"EUR", euroRates()}},
                                  LeftOutReason::NoRates, u"EUR"},
                      LeftOutCase{"UnknownCurrency", unknownCurrencyAccount(), {{u"EUR", euroRates()}},
                                  LeftOutReason::UnknownCurrency, u"Euro"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
