// What the dialog shows of a set of accounts: one currency together, several currencies in PLN, a note on the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/report.h"
#include "ui/decisions/portfolio_view.h"
#include "ui/tables/table_columns.h"

namespace {

// Checks what portfolioView makes of several joined accounts: which ones it adds up, in which
// currency, which names the tables get and what the note says. Each test builds statements by
// hand, passes them through joinExports and then portfolioView, and reads the sums from the
// resulting statement. Amounts in different currencies may not be summed.
Statement account(const std::u16string& number, const std::u16string& currency, double net,
                  double deposit) {
  Statement s;
  s.accountNumber = number;
  s.currency = currency;
  // Nothing is imported here, so the statement has to be marked by hand as read without a fault.
  s.fault = ReadFault::None;
  ClosedPosition p;
  p.year = 2022;
  p.month = 5;
  p.day = 4;
  p.symbol = u"KO.US";
  p.grossPnl = net;
  p.netPnl = net;
  s.closedPositions = {p};
  CashOperation c;
  c.year = 2022;
  c.month = 1;
  c.day = 3;
  c.type = u"deposit";
  c.amount = deposit;
  s.cashOperations = {c};
  return s;
}

// The test amounts are small whole numbers, which doubles add exactly, so the tests can compare
// sums with EXPECT_EQ.
double closedSum(const Statement& statement) {
  double sum = 0;
  for (const ClosedPosition& p : statement.closedPositions) sum += p.netPnl;
  return sum;
}

TEST(PortfolioView, AccountsInPlnAreShownTogetherWithTheirNames) {
  const PortfolioView view = portfolioView(
      joinExports({{u"a.xlsx", account(u"111", u"PLN", 100, 1000)},
                   {u"b.xlsx", account(u"222", u"PLN", -30, 500)}}));
  EXPECT_EQ(view.statement.currency, u"PLN");
  EXPECT_EQ(closedSum(view.statement), 70);
  EXPECT_EQ(view.accountNames, (std::vector<std::u16string>{u"111", u"222"}));
  // The value defaults to the sum of the accounts' own estimates.
  EXPECT_EQ(estimatePortfolioValue(view.statement, 0),
            estimatePortfolioValue(account(u"111", u"PLN", 100, 1000), 0) +
                estimatePortfolioValue(account(u"222", u"PLN", -30, 500), 0));
  EXPECT_EQ(view.note, u"");
}

TEST(PortfolioView, AnAccountInAnotherCurrencyIsLeftOutAndNamedNeverAddedUp) {
  const PortfolioView view = portfolioView(
      joinExports({{u"a.xlsx", account(u"111", u"PLN", 100, 1000)},
                   {u"b.xlsx", account(u"333", u"EUR", 40, 200)}}));
  EXPECT_EQ(view.statement.currency, u"PLN");
  // Only the PLN result of 100 counts; 140 would mean that 40 EUR had been added as if it were
  // PLN.
  EXPECT_EQ(closedSum(view.statement), 100);
  // One account counts: the tables name none.
  EXPECT_TRUE(view.accountNames.empty());
  EXPECT_NE(view.note.find(u"333 (EUR)"), std::u16string::npos);
}

TEST(PortfolioView, AccountsOfOneOtherCurrencyStayInIt) {
  // With no PLN account among them, the shared currency is kept: 10 + 5 = 15 in EUR, and both
  // names are listed.
  const PortfolioView view = portfolioView(
      joinExports({{u"a.xlsx", account(u"444", u"EUR", 10, 100)},
                   {u"b.xlsx", account(u"555", u"EUR", 5, 50)}}));
  EXPECT_EQ(view.statement.currency, u"EUR");
  EXPECT_EQ(closedSum(view.statement), 15);
  EXPECT_EQ(view.accountNames, (std::vector<std::u16string>{u"444", u"555"}));
}

TEST(PortfolioView, RecordsNameTheirAccountWhenOneBetweenIsLeftOut) {
  const PortfolioView view = portfolioView(
      joinExports({{u"a.xlsx", account(u"111", u"PLN", 1, 10)},
                   {u"b.xlsx", account(u"333", u"USD", 2, 20)},
                   {u"c.xlsx", account(u"222", u"PLN", 3, 30)}}));
  ASSERT_EQ(view.statement.closedPositions.size(), 2u);
  // Passing true asks for the table with the account column, which comes last, hence size minus
  // one.
  const std::size_t column = tableColumns(TableId::Trades, true).size() - 1;
  std::vector<std::u16string> shown;
  for (const ClosedPosition& p : view.statement.closedPositions) {
    // Leaving out the middle account closes the gap in accountNames: 222 was third among the files
    // but is second among the names. A record still pointing at its old place would miss its name.
    shown.push_back(tradeCellText(p, column, u"PLN", view.accountNames));
  }
  // Sorted so that the test checks which names appear, not the order in which the joined records
  // come.
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"111", u"222"}));
}

}  // namespace
