#pragma once
// Polish capital-gains tax estimate with five-year loss carry-forward.
#include <cstdint>
#include <vector>

#include "analysis/year_summary.h"
#include "statement/records.h"

struct TaxYear {
  std::int32_t year = 0;
  double profit = 0;
  double lossDeducted = 0;
  double taxBase = 0;
  double tradeTax = 0;
  double dividends = 0;
  double withheld = 0;
  double dividendTax = 0;
  double totalTax = 0;
};

struct LossEntry {
  std::int32_t year = 0;
  double amount = 0;
  double remaining = 0;
};

struct TaxSummary {
  std::vector<TaxYear> years;
  std::vector<LossEntry> openLosses;
  double tradeTax = 0;
  double dividendTax = 0;
  double totalTax = 0;
};

// `years` ascending by year, as in Report::years.
TaxSummary computeTax(const std::vector<YearSummary>& years,
                      const std::vector<CashOperation>& cashOps);

// The estimate of one year as the whole account owes it: `years` and `cashOps`
// are the account's whole history, so losses of earlier years are deducted
// exactly as computeTax over all years deducts them. The result holds that
// year's row only (none when the year has neither a result nor dividends), its
// totals are that row's, and its open losses are those left after that year.
TaxSummary computeTaxOfYear(const std::vector<YearSummary>& years,
                            const std::vector<CashOperation>& cashOps, std::int32_t year);
