#pragma once
// Polish capital-gains tax estimate with five-year loss carry-forward.
#include <cstdint>
#include <vector>

#include "analysis/dividends_by_country.h"
#include "analysis/year_summary.h"
#include "statement/records.h"
#include "text/calendar.h"

struct TaxYear {
  std::int32_t year = 0;
  double profit = 0;
  double lossDeducted = 0;
  double taxBase = 0;
  double tradeTax = 0;
  double dividends = 0;
  double withheld = 0;
  double dividendTax = 0;  // the sum of the year's top-ups per country
  double totalTax = 0;
  // False when an amount of the year had no exchange rate: its figures are
  // then all 0 and none of them is an estimate.
  bool estimated = true;
  CalendarDate firstDateWithoutRate{};  // when not estimated: that year's first such amount's date
};

struct LossEntry {
  std::int32_t year = 0;
  double amount = 0;
  double remaining = 0;
};

struct TaxSummary {
  std::vector<TaxYear> years;
  std::vector<LossEntry> openLosses;
  // The dividends of the estimated rows' years by country; each year's
  // top-ups add up to its row's dividendTax.
  std::vector<CountryDividends> dividendCountries;
  double tradeTax = 0;
  double dividendTax = 0;
  double totalTax = 0;
  // The amounts were converted to PLN at the exchange rates of their days.
  bool converted = false;
  // Every row is estimated; otherwise the totals cover the estimated rows only.
  bool allYearsEstimated = true;
};

// A year whose amounts could not all be converted to PLN, and the date of its
// first amount without a rate.
struct YearWithoutRate {
  std::int32_t year = 0;
  CalendarDate firstDate;
};

// `years` ascending by year, as in Report::years.
// A year of `withoutRate` gets a row that is not estimated (when it has a
// result or cash operations, and `years` is not empty): it neither deducts
// earlier losses nor adds its own, and adds nothing to the totals.
TaxSummary computeTax(const std::vector<YearSummary>& years,
                      const std::vector<CashOperation>& cashOps,
                      const std::vector<YearWithoutRate>& withoutRate = {});

// The estimate of one year as the whole account owes it: `years` and `cashOps`
// are the account's whole history, so losses of earlier years are deducted
// exactly as computeTax over all years deducts them. The result holds that
// year's row only (none when the year has neither a result nor dividends), its
// totals are that row's, and its open losses are those left after that year.
TaxSummary computeTaxOfYear(const std::vector<YearSummary>& years,
                            const std::vector<CashOperation>& cashOps, std::int32_t year,
                            const std::vector<YearWithoutRate>& withoutRate = {});
