#pragma once
// What the dialog shows of a set of several workbooks: one statement, the accounts it names, a note.
#include <string>
#include <vector>

#include "analysis/portfolio_pln.h"
#include "statement/export_set.h"
#include "statement/records.h"

struct PortfolioView {
  Statement statement;
  std::vector<std::u16string> accountNames;  // by a record's `account`; empty for one account
  std::u16string note;  // for the status line: the accounts left out, different owners, differing records
  bool converted = false;  // an account counts converted to PLN at its rates
};

// Accounts of one currency are shown together in it, PLN ones with the
// portfolio's value the sum of their estimates. Accounts of different
// currencies count in PLN: an account in another currency counts converted at
// its currency's `rates` (portfolioInPln); without them it is left out of the
// figures and the tax, and the note names it, so no amount of two currencies
// is ever added up.
PortfolioView portfolioView(const Portfolio& portfolio, const std::vector<CurrencyRates>& rates = {});
