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
