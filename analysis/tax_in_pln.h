#pragma once
// The amounts of a foreign-currency account that the tax estimate reads, converted to PLN at the
// NBP rates.
#include <optional>
#include <vector>

#include "analysis/exchange_rate.h"
#include "analysis/tax.h"
#include "analysis/year_summary.h"
#include "statement/records.h"

struct PlnTaxAmounts {
  // Per year of the positions, ascending: their results in PLN, of the
  // positions that have a rate (a year whose positions have none still has its entry).
  std::vector<YearSummary> years;
  // The dividends, their withholding, the interest and its tax, in PLN, of
  // the operations that have a rate; other operations are left out.
  std::vector<CashOperation> cashOps;
  std::vector<YearWithoutRate> withoutRate;  // ascending by year
};

// Each closed position's result (its netPnl, with its gross, commission and
// swap) at the mid rate before its close date, and each dividend, withholding,
// interest and interest-tax amount at the mid rate before its date
// (midRateBefore). An amount without a rate marks its year.
PlnTaxAmounts convertForTax(const std::vector<ClosedPosition>& positions,
                            const std::vector<CashOperation>& cashOps, const RateTable& rates);

// Whether the tax estimate reads the operation's amount, and so converts it.
bool isTaxedCashOperation(const CashOperation& operation);

// Whether `rates` convert every amount of the statement's tax estimate (its
// whole history): false when there is none to convert.
bool ratesCoverTax(const Statement& statement, const RateTable& rates);

// The earliest and the latest date of the amounts convertForTax converts (the
// valid dates only); nothing when there are none.
std::optional<DateRange> datesToConvert(const Statement& statement);
