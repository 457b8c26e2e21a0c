#pragma once
// One analysis run over a statement for a year (or all years) and a symbol filter.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/exchange_rate.h"
#include "analysis/tax.h"
#include "analysis/year_summary.h"
#include "statement/records.h"

struct SymbolSummary {
  std::u16string symbol;
  std::int32_t trades = 0;
  double gross = 0;
  double commission = 0;
  double swap = 0;
  double net = 0;
  double dividends = 0;
  double total = 0;
  // The accounts whose records make it, by name, when the window shows several
  // (its "Rachunek" column); the report itself leaves it empty.
  std::u16string accounts{};
};

struct Report {
  double portfolioValue = 0;
  std::vector<YearSummary> years;
  std::vector<SymbolSummary> symbols;
  TaxSummary tax;
  double totalDeposits = 0;
  double totalWithdrawals = 0;
  double netDeposited = 0;
  double closedPnl = 0;
  double openPnl = 0;
  double dividendsNet = 0;
  double interestNet = 0;
  double totalProfit = 0;
  double xirr = 0;  // fraction per year; exactly 0 means not available
  std::int32_t firstTradeYear = 0;
  std::int32_t firstTradeMonth = 0;
  std::int32_t firstTradeDay = 0;
  std::int32_t lastTradeYear = 0;
  std::int32_t lastTradeMonth = 0;
  std::int32_t lastTradeDay = 0;
  std::vector<ClosedPosition> trades;
  std::vector<CashOperation> cashOps;
  bool valid = false;
  bool filtered = false;
  // A symbol filter is set: the figures cover the matching trades, not the
  // whole account (deposits carry no symbol, and tax is owed per account).
  bool symbolFiltered = false;
};

// year < 1 means all years; an empty filter means all symbols. `report` is overwritten.
// With one year and no symbol filter the tax estimate is that year's as the
// whole history computes it (computeTaxOfYear); with a symbol filter it is
// the estimate of the filtered trades alone.
void computeReport(const Statement& statement, double portfolioValue,
                   std::u16string_view symbolFilter, std::int32_t year, Report& report);

// The same report of an account in another currency, its tax estimate
// computed in PLN from the amounts converted at `rates` (convertForTax), with
// the same choice of trades and operations; every other figure stays in the
// account's currency.
void computeReport(const Statement& statement, double portfolioValue,
                   std::u16string_view symbolFilter, std::int32_t year, const RateTable& rates,
                   Report& report);

double estimatePortfolioValue(const Statement& statement, std::int32_t year);

