// Sums the symbols of a portfolio's accounts by currency and names the accounts that hold each one.
#include "analysis/portfolio_symbols.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

// The accounts of one currency, as a portfolio of their own.
std::vector<Portfolio> byCurrency(const Portfolio& portfolio) {
  // Parallel lists: codes[i] is the currency of groups[i], so both must grow together.
  std::vector<std::u16string> codes;
  std::vector<Portfolio> groups;
  for (const PortfolioAccount& account : portfolio.accounts) {
    const std::u16string& code = account.statement.currency;
    // For an unseen code this equals the size, which becomes its index after the push. Accounts in
    // PLN, EUR, PLN give two groups, the first holding the first and third accounts.
    const auto place = static_cast<std::size_t>(std::find(codes.begin(), codes.end(), code) - codes.begin());
    if (place == codes.size()) {
      codes.push_back(code);
      groups.emplace_back();
    }
    groups[place].accounts.push_back(account);
  }
  return groups;
}

using AccountsOfSymbol = std::unordered_map<std::u16string, std::vector<std::int32_t>>;

// Keeps each account once per symbol, however many records it has there.
void noteAccount(AccountsOfSymbol& accounts, const std::u16string& symbol, std::int32_t account) {
  if (symbol.empty()) return;
  std::vector<std::int32_t>& holders = accounts[symbol];
  if (std::find(holders.begin(), holders.end(), account) == holders.end()) holders.push_back(account);
}

// Taken by value so that sorting leaves the caller's list alone. Account numbers are sorted, not
// names: {2, 0} lists account 0 first.
std::u16string namesOf(const Portfolio& portfolio, std::vector<std::int32_t> accounts) {
  std::sort(accounts.begin(), accounts.end());
  std::u16string names;
  for (const std::int32_t account : accounts) {
    if (!names.empty()) names += u", ";
    names += accountNameOf(portfolio, account);
  }
  return names;
}

}  // namespace

std::vector<PortfolioSymbol> portfolioSymbols(const Portfolio& portfolio, std::u16string_view symbolFilter,
                                              std::int32_t year) {
  std::vector<PortfolioSymbol> symbols;
  for (const Portfolio& group : byCurrency(portfolio)) {
    const Statement statement = combinedStatement(group);
    Report report;
    // With a portfolio value of 0 the report skips its XIRR and open-profit estimate; only trades,
    // cash operations and symbols are read here.
    computeReport(statement, 0, symbolFilter, year, report);
    AccountsOfSymbol accounts;
    // The report's records are already filtered, so an account whose records of a symbol all fall
    // outside the year is not named.
    for (const ClosedPosition& position : report.trades) noteAccount(accounts, position.symbol, position.account);
    for (const CashOperation& operation : report.cashOps) noteAccount(accounts, operation.symbol, operation.account);
    for (SymbolSummary& summary : report.symbols) {
      PortfolioSymbol symbol;
      symbol.currency = statement.currency;
      // Must come before the move below, which may empty the symbol text used as the key.
      symbol.accounts = namesOf(portfolio, accounts[summary.symbol]);
      symbol.summary = std::move(summary);
      symbols.push_back(std::move(symbol));
    }
  }
  return symbols;
}
