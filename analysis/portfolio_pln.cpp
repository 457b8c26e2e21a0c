// Converts each account of a portfolio to PLN at its currency's rates, or leaves it out and says why.
#include "analysis/portfolio_pln.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/report.h"
#include "text/home_currency.h"

namespace {

// Both dateOf overloads serve convertedToPln and datesToConvertToPln, so the dates asked for are
// the dates later looked up.
CalendarDate dateOf(const ClosedPosition& position) { return {position.year, position.month, position.day}; }
CalendarDate dateOf(const CashOperation& operation) { return {operation.year, operation.month, operation.day}; }

// The code must match exactly. The pointer refers into `rates` and is valid only while that vector
// is unchanged; null means there is no table for the currency.
const RateTable* ratesOf(const std::vector<CurrencyRates>& rates, std::u16string_view code) {
  for (const CurrencyRates& currency : rates) {
    if (currency.code == code) return &currency.table;
  }
  return nullptr;
}

// Every amount at its day's rate, or nothing when one of them has none.
std::optional<Statement> convertedToPln(const Statement& account, const RateTable& table) {
  // Work happens on a copy, so an early return drops half-converted amounts and leaves the
  // caller's account untouched.
  Statement pln = account;
  for (ClosedPosition& position : pln.closedPositions) {
    const std::optional<double> rate = midRateBefore(table, dateOf(position));
    if (!rate) return std::nullopt;
    // One rate scales all four figures, so the net keeps its relation to its parts, apart from
    // floating-point rounding.
    position.grossPnl *= *rate;
    position.commission *= *rate;
    position.swap *= *rate;
    position.netPnl *= *rate;
  }
  for (CashOperation& operation : pln.cashOperations) {
    const std::optional<double> rate = midRateBefore(table, dateOf(operation));
    if (!rate) return std::nullopt;
    operation.amount *= *rate;
  }
  // The account's figures are as of its export date: the day's own rate, once published.
  const std::optional<double> rate = midRateBefore(table, addDays(exportDateOf(account), 1));
  // Even when every record has converted, a missing rate for the export date rejects the whole
  // account.
  if (!rate) return std::nullopt;
  pln.balance *= *rate;
  pln.equity *= *rate;
  // Open positions, their purchase value included, take the export date's rate and not that of the
  // day they were opened.
  for (OpenPosition& position : pln.openPositions) {
    position.purchaseValue *= *rate;
    position.commission *= *rate;
    position.swap *= *rate;
    position.grossPnl *= *rate;
  }
  pln.currency = std::u16string(kHomeCurrency);
  return pln;
}

// Owners and differing are carried over from the full portfolio, even when some accounts have been
// left out.
Portfolio withAccountsReplaced(const Portfolio& portfolio, std::vector<PortfolioAccount> accounts) {
  Portfolio counted;
  counted.owners = portfolio.owners;
  counted.differing = portfolio.differing;
  counted.accounts = std::move(accounts);
  return counted;
}

}  // namespace

PlnPortfolio portfolioInPln(const Portfolio& portfolio, const std::vector<CurrencyRates>& rates) {
  PlnPortfolio result;
  std::vector<PortfolioAccount> counted;
  double estimates = 0;
  for (const PortfolioAccount& account : portfolio.accounts) {
    const Statement& statement = account.statement;
    // Without a code there is nothing to look rates up by, so this comes first and reports the
    // text as it was written.
    if (statement.currency.empty()) {
      result.leftOut.push_back({account.name, statement.unrecognisedCurrency, LeftOutReason::UnknownCurrency});
      continue;
    }
    PortfolioAccount inPln;
    inPln.name = account.name;
    if (isHomeCurrency(statement.currency)) {
      inPln.statement = statement;
    } else {
      const RateTable* table = ratesOf(rates, statement.currency);
      // A currency without a table and a table without a needed rate both end as an empty
      // optional, and so as NoRates.
      std::optional<Statement> converted = table ? convertedToPln(statement, *table) : std::nullopt;
      if (!converted) {
        result.leftOut.push_back({account.name, statement.currency, LeftOutReason::NoRates});
        continue;
      }
      inPln.statement = std::move(*converted);
      result.converted = true;
    }
    // Taken per account, once it is in PLN: a positive equity is used as it is, otherwise the
    // account's records are summed. Equity 1000 in one account and records worth 500 in another
    // give 1500.
    estimates += estimatePortfolioValue(inPln.statement, 0);
    counted.push_back(std::move(inPln));
  }
  // Read before the move below, which leaves `counted` unspecified.
  const std::size_t countedAccounts = counted.size();
  result.statement = combinedStatement(withAccountsReplaced(portfolio, std::move(counted)));
  if (countedAccounts > 1) result.statement.equity = estimates;
  return result;
}

std::optional<DateRange> datesToConvertToPln(const Statement& account) {
  std::optional<DateRange> range;
  // Stretches the range at either end, whatever the order of the dates: 5 March, then 2 January,
  // gives 2 January to 5 March. Invalid dates are ignored.
  const auto widen = [&range](CalendarDate date) {
    if (!isValidDate(date.year, date.month, date.day)) return;
    if (!range) range = DateRange{date, date};
    if (isBefore(date, range->from)) range->from = date;
    if (isBefore(range->to, date)) range->to = date;
  };
  for (const ClosedPosition& position : account.closedPositions) widen(dateOf(position));
  for (const CashOperation& operation : account.cashOperations) widen(dateOf(operation));
  const CalendarDate exported = exportDateOf(account);
  // The added day mirrors the lookup in convertedToPln. It only widens an existing range, so an
  // account without a validly dated record still yields nothing.
  if (range && isValidDate(exported.year, exported.month, exported.day)) widen(addDays(exported, 1));
  return range;
}

std::u16string leftOutAccountsText(const std::vector<LeftOutAccount>& leftOut, std::u16string_view lineEnd) {
  std::u16string text;
  for (const LeftOutAccount& account : leftOut) {
    text += u"Uwaga: rachunek " + account.name + u" (" + account.currency +
            u") pomini\u0119ty w sumach i podatku \u2014 ";
    // Any reason other than NoRates gets the unknown-currency text, so a new LeftOutReason needs
    // its own branch here.
    text += account.reason == LeftOutReason::NoRates ? u"brak kurs\u00F3w NBP." : u"nie rozpoznano jego waluty.";
    text += lineEnd;
  }
  return text;
}
