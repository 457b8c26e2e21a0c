// The statement of a joined set for the dialog: combined in one currency or in PLN with the other accounts left out.
#include "ui/decisions/portfolio_view.h"

#include "analysis/portfolio_pln.h"
#include "statement/export_set_text.h"
#include "text/home_currency.h"
#include "ui/decisions/status_text.h"
#include "ui/tables/table_columns.h"

namespace {

// Picks one of two ways to merge a set's accounts. When they share one known foreign currency they
// are combined as they are; every other set, an all-PLN one included, goes through portfolioInPln,
// whose left-out accounts supply part of the note and lower the count that decides whether account
// names are shown. An empty set or an account of unknown currency does not count as one currency.
bool isOneCurrency(const Portfolio& portfolio) {
  for (const PortfolioAccount& account : portfolio.accounts) {
    const std::u16string& currency = account.statement.currency;
    if (currency.empty() || currency != portfolio.accounts.front().statement.currency) return false;
  }
  return !portfolio.accounts.empty();
}

bool isLeftOut(const std::vector<LeftOutAccount>& leftOut, const std::u16string& name) {
  for (const LeftOutAccount& account : leftOut) {
    if (account.name == name) return true;
  }
  return false;
}

std::u16string withoutLastSpace(std::u16string text) {
  if (!text.empty() && text.back() == u' ') text.pop_back();
  return text;
}

}  // namespace

PortfolioView portfolioView(const Portfolio& portfolio, const std::vector<CurrencyRates>& rates) {
  PortfolioView view;
  // The records keep their account's place in the whole portfolio.
  std::vector<std::u16string> names;
  for (const PortfolioAccount& account : portfolio.accounts) names.push_back(account.name);
  std::size_t counted = names.size();
  // The order matters: isOneCurrency is false for an empty set, so front() is not reached without
  // an account.
  const bool foreignOnly =
      isOneCurrency(portfolio) && !isHomeCurrency(portfolio.accounts.front().statement.currency);
  std::u16string leftOutNote;
  if (foreignOnly) {
    view.statement = combinedStatement(portfolio);
  } else {
    PlnPortfolio pln = portfolioInPln(portfolio, rates);
    // A trailing space would end up in front of the bar that the status line puts after the note.
    leftOutNote = withoutLastSpace(leftOutAccountsText(pln.leftOut, u" "));
    view.statement = std::move(pln.statement);
    view.converted = pln.converted;
    for (const std::u16string& name : names) {
      // Only the count drops, while `names` keeps its full length, since records refer to their
      // account by position. With three accounts and one left out, `counted` is 2 but three names
      // are passed on.
      if (isLeftOut(pln.leftOut, name)) --counted;
    }
  }
  if (showsAccounts(counted)) view.accountNames = std::move(names);
  view.note = joinedStatusNotes(
      joinedStatusNotes(differentOwnersWarning(portfolio), differingRecordsNote(portfolio)),
      leftOutNote);
  return view;
}
