// The yearly tax rows: gains after the carried losses, and the dividend tax beyond the withholding.
#include "analysis/tax.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace {

// Turns yearly net results and cash operations into tax rows and their totals. The years are
// walked in ascending order with one queue of open losses: a losing year adds an entry, and later
// profitable years draw on it until it is used up or expires. Dividends and withholding are
// gathered per year beforehand and merged into the matching rows. The estimate of a single year
// reruns the same computation over the whole history and keeps that year's row.
constexpr double kTaxRate = 0.19;
constexpr double kLossShareLimit = 0.5;  // at most half of a loss in any one year
constexpr std::int32_t kLossCarryYears = 5;
// Smaller amounts count as zero, so a rounding residue neither keeps a loss entry alive nor
// prolongs the deduction.
constexpr double kUsedUp = 1e-9;

struct DividendYear {
  double dividends = 0;
  double withheld = 0;
  double topUp = 0;
  // Set once a trading year's row has taken these figures, so that the later pass over dividend
  // years does not count them twice.
  bool hasRow = false;
};

// Tax paid abroad is credited only up to 19 % of the income it was paid on, so
// the top-up is owed per country: one that withholds more lowers no other's.
std::map<std::int32_t, DividendYear> sumCountriesByYear(
    const std::vector<CountryDividends>& countries) {
  std::map<std::int32_t, DividendYear> byYear;
  for (const CountryDividends& country : countries) {
    DividendYear& year = byYear[country.year];
    year.dividends += country.gross;
    year.withheld += country.withheld;
    year.topUp += country.topUp;
  }
  return byYear;
}

// The year's dividends, their withholding and the tax still due on top of it.
void setDividendFigures(TaxYear& row, const DividendYear& figures) {
  row.dividends = figures.dividends;
  row.withheld = figures.withheld;
  row.dividendTax = figures.topUp;
}

// A set of the years, so that thousands of years of many countries each stay a lookup.
std::vector<CountryDividends> countriesOfEstimatedYears(std::vector<CountryDividends> countries,
                                                        const TaxSummary& summary) {
  std::set<std::int32_t> estimated;
  for (const TaxYear& row : summary.years) {
    if (row.estimated) estimated.insert(row.year);
  }
  std::erase_if(countries, [&estimated](const CountryDividends& country) {
    return !estimated.contains(country.year);
  });
  return countries;
}

void dropExpiredLosses(std::deque<LossEntry>& losses, std::int32_t year) {
  losses.erase(std::remove_if(losses.begin(), losses.end(),
                              [year](const LossEntry& entry) {
                                // A loss of 2018 still counts in 2023 (difference 5) and is
                                // dropped in 2024. The 64-bit subtraction cannot overflow.
                                return static_cast<std::int64_t>(year) - entry.year >
                                       kLossCarryYears;
                              }),
               losses.end());
}

// Oldest losses first, each capped at half of its original amount.
double deductLosses(std::deque<LossEntry>& losses, double profit) {
  double rest = profit;
  double deducted = 0;
  for (auto it = losses.begin(); it != losses.end() && rest > kUsedUp; ++it) {
    // The cap comes from the original amount, not the remainder: a loss of 1000 met by two yearly
    // profits of 800 gives 500 and then 500, and is used up.
    const double use = std::min({it->remaining, it->amount * kLossShareLimit, rest});
    it->remaining -= use;
    rest -= use;
    deducted += use;
  }
  losses.erase(std::remove_if(losses.begin(), losses.end(),
                              [](const LossEntry& entry) { return entry.remaining < kUsedUp; }),
               losses.end());
  return deducted;
}

// The first date without a rate of each year that has one (the earliest, should a year come twice).
std::map<std::int32_t, CalendarDate> unestimatedYears(const std::vector<YearWithoutRate>& withoutRate) {
  std::map<std::int32_t, CalendarDate> byYear;
  for (const YearWithoutRate& entry : withoutRate) {
    const auto [it, inserted] = byYear.try_emplace(entry.year, entry.firstDate);
    if (!inserted && isBefore(entry.firstDate, it->second)) it->second = entry.firstDate;
  }
  return byYear;
}

TaxYear unestimatedRow(std::map<std::int32_t, CalendarDate>::const_iterator missing) {
  TaxYear row;
  row.year = missing->first;
  row.estimated = false;
  row.firstDateWithoutRate = missing->second;
  return row;
}

bool hasRowOfYear(const TaxSummary& summary, std::int32_t year) {
  return std::any_of(summary.years.begin(), summary.years.end(),
                     [year](const TaxYear& row) { return row.year == year; });
}

// A row that is not estimated has all figures 0, so it adds nothing.
void addToTotals(TaxSummary& summary, const TaxYear& row) {
  summary.tradeTax += row.tradeTax;
  summary.dividendTax += row.dividendTax;
  summary.totalTax += row.totalTax;
}

}  // namespace

TaxSummary computeTax(const std::vector<YearSummary>& years,
                      const std::vector<CashOperation>& cashOps,
                      const std::vector<YearWithoutRate>& withoutRate) {
  TaxSummary summary;
  if (years.empty()) return summary;
  std::vector<CountryDividends> countries = dividendsByCountry(cashOps);
  std::map<std::int32_t, DividendYear> dividends = sumCountriesByYear(countries);
  std::map<std::int32_t, CalendarDate> unestimated = unestimatedYears(withoutRate);

  std::deque<LossEntry> losses;
  for (const YearSummary& year : years) {
    dropExpiredLosses(losses, year.year);
    const auto found = dividends.find(year.year);
    if (found != dividends.end()) found->second.hasRow = true;
    if (const auto missing = unestimated.find(year.year); missing != unestimated.end()) {
      summary.years.push_back(unestimatedRow(missing));
      continue;
    }
    TaxYear row;
    row.year = year.year;
    row.profit = year.net;
    if (year.net < 0) {
      losses.push_back({year.year, -year.net, -year.net});
    } else {
      row.lossDeducted = deductLosses(losses, year.net);
      row.taxBase = std::max(year.net - row.lossDeducted, 0.0);
      row.tradeTax = row.taxBase * kTaxRate;
    }
    if (found != dividends.end()) setDividendFigures(row, found->second);
    row.totalTax = row.dividendTax + row.tradeTax;
    addToTotals(summary, row);
    summary.years.push_back(row);
  }

  for (const auto& [year, figures] : dividends) {
    if (figures.hasRow) continue;
    if (const auto missing = unestimated.find(year); missing != unestimated.end()) {
      summary.years.push_back(unestimatedRow(missing));
      continue;
    }
    TaxYear row;
    row.year = year;
    setDividendFigures(row, figures);
    row.totalTax = row.dividendTax;
    addToTotals(summary, row);  // its tradeTax is 0
    summary.years.push_back(row);
  }
  // A year whose only amounts without a rate are neither results nor dividends.
  for (auto missing = unestimated.begin(); missing != unestimated.end(); ++missing) {
    if (!hasRowOfYear(summary, missing->first)) summary.years.push_back(unestimatedRow(missing));
  }
  std::stable_sort(summary.years.begin(), summary.years.end(),
                   [](const TaxYear& a, const TaxYear& b) { return a.year < b.year; });
  summary.openLosses.assign(losses.begin(), losses.end());
  summary.dividendCountries = countriesOfEstimatedYears(std::move(countries), summary);
  summary.allYearsEstimated = unestimated.empty();
  return summary;
}

TaxSummary computeTaxOfYear(const std::vector<YearSummary>& years,
                            const std::vector<CashOperation>& cashOps, std::int32_t year,
                            const std::vector<YearWithoutRate>& withoutRate) {
  TaxSummary summary;
  TaxSummary whole = computeTax(years, cashOps, withoutRate);
  for (const TaxYear& row : whole.years) {
    if (row.year != year) continue;
    addToTotals(summary, row);
    summary.allYearsEstimated = row.estimated;
    summary.years.push_back(row);
  }
  for (CountryDividends& country : whole.dividendCountries) {
    if (country.year == year) summary.dividendCountries.push_back(std::move(country));
  }
  // Later years neither use nor add losses before this one ends.
  std::vector<YearSummary> upToYear;
  for (const YearSummary& summaryOfYear : years) {
    if (summaryOfYear.year <= year) upToYear.push_back(summaryOfYear);
  }
  summary.openLosses = computeTax(upToYear, {}, withoutRate).openLosses;
  return summary;
}
