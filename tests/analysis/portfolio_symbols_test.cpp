// The symbols of a portfolio: summed over the accounts of one currency, never across currencies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/portfolio_symbols.h"

namespace {

// Checks that a portfolio's symbols are summed over accounts of the same currency and kept apart
// between currencies. Small accounts built from trade() and dividend() are joined by joinExports,
// and portfolioSymbols turns the result into rows that find() looks up by symbol and currency.
// Each row also names the accounts it was summed from, which shows where an amount came from.
ClosedPosition trade(const std::u16string& symbol, double net) {
  ClosedPosition p;
  p.year = 2023;
  p.month = 2;
  p.day = 1;
  p.symbol = symbol;
  p.grossPnl = net;
  p.netPnl = net;
  return p;
}

CashOperation dividend(const std::u16string& symbol, double amount) {
  CashOperation c;
  c.year = 2023;
  c.month = 4;
  c.day = 3;
  c.type = u"DIVIDENT";
  c.symbol = symbol;
  c.amount = amount;
  return c;
}

// The fault is cleared so that the account counts as read. Equity stays at its default, as no
// portfolio value is checked here.
Statement account(const std::u16string& number, const std::u16string& currency, std::vector<ClosedPosition> closed,
                  std::vector<CashOperation> cash = {}) {
  Statement s;
  s.accountNumber = number;
  s.currency = currency;
  s.closedPositions = std::move(closed);
  s.cashOperations = std::move(cash);
  s.fault = ReadFault::None;
  return s;
}

// The symbol alone is not a unique key: KO.US has one row in PLN and one in EUR. The pointer leads
// into the caller's vector and is valid as long as that vector is; null when there is no such row.
const PortfolioSymbol* find(const std::vector<PortfolioSymbol>& symbols, const std::u16string& symbol,
                            const std::u16string& currency) {
  for (const PortfolioSymbol& row : symbols) {
    if (row.summary.symbol == symbol && row.currency == currency) return &row;
  }
  return nullptr;
}

TEST(PortfolioSymbols, ASymbolIsSummedOverTheAccountsOfOneCurrencyOnly) {
  const Portfolio portfolio = joinExports({
      {u"a.xlsx", account(u"111", u"PLN", {trade(u"KO.US", 10), trade(u"CDR.PL", 5)})},
      {u"b.xlsx", account(u"222", u"EUR", {trade(u"KO.US", 7)})},
      {u"c.xlsx", account(u"333", u"PLN", {trade(u"KO.US", 2.5)}, {dividend(u"PKN.PL", 4)})},
  });
  const std::vector<PortfolioSymbol> symbols = portfolioSymbols(portfolio, u"", 0);
  // KO.US in PLN, KO.US in EUR, CDR.PL and PKN.PL. The PLN row of KO.US joins the first and third
  // accounts: 10 + 2.5 = 12.5.
  ASSERT_EQ(symbols.size(), 4u);
  const PortfolioSymbol* koPln = find(symbols, u"KO.US", u"PLN");
  ASSERT_NE(koPln, nullptr);
  EXPECT_EQ(koPln->summary.trades, 2);
  EXPECT_DOUBLE_EQ(koPln->summary.net, 12.5);
  EXPECT_EQ(koPln->accounts, u"111, 333");
  const PortfolioSymbol* koEur = find(symbols, u"KO.US", u"EUR");
  ASSERT_NE(koEur, nullptr);
  EXPECT_DOUBLE_EQ(koEur->summary.net, 7);
  EXPECT_EQ(koEur->accounts, u"222");
  // A symbol with dividends and no trades still gets a row.
  const PortfolioSymbol* dividendsOnly = find(symbols, u"PKN.PL", u"PLN");
  ASSERT_NE(dividendsOnly, nullptr);
  EXPECT_DOUBLE_EQ(dividendsOnly->summary.dividends, 4);
  EXPECT_EQ(dividendsOnly->accounts, u"333");
  // The filter works as on one account.
  const std::vector<PortfolioSymbol> filtered = portfolioSymbols(portfolio, u"cdr", 0);
  // The lower-case filter finds CDR.PL, and the row names just the account that traded it.
  ASSERT_EQ(filtered.size(), 1u);
  EXPECT_EQ(filtered[0].accounts, u"111");
}

}  // namespace
