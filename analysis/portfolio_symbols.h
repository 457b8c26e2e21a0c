#pragma once
// The "Symbole" table of a portfolio: each symbol summed over the accounts of one currency.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "statement/export_set.h"

struct PortfolioSymbol {
  SymbolSummary summary;    // in the accounts' currency
  std::u16string currency;  // the accounts' code; empty when it is unknown
  // The names of the accounts that hold the symbol, joined by ", ", in the
  // portfolio's order: the table's "Rachunek" column.
  std::u16string accounts;
};

// Per currency, in the order of each currency's first account: the symbols
// as computeReport sums them over those accounts' records (the same filter
// and year), in its order. Amounts of different currencies are never added.
std::vector<PortfolioSymbol> portfolioSymbols(const Portfolio& portfolio, std::u16string_view symbolFilter,
                                              std::int32_t year);
