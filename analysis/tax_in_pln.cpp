// Converting positions and taxed cash operations to PLN, and noting the years that lack a rate.
#include "analysis/tax_in_pln.h"

#include <algorithm>
#include <map>

#include "analysis/cash_types.h"

namespace {

// Keeps the earliest date of each year. convertForTax goes through all positions before the cash
// operations, so a later call can bring an earlier date: 10 May, then 2 March of the same year,
// leaves 2 March.
void noteWithoutRate(std::map<std::int32_t, CalendarDate>& firstDates, std::int32_t year,
                     CalendarDate date) {
  const auto [it, inserted] = firstDates.try_emplace(year, date);
  if (!inserted && isBefore(date, it->second)) it->second = date;
}

CalendarDate dateOf(const ClosedPosition& position) {
  return {position.year, position.month, position.day};
}

CalendarDate dateOf(const CashOperation& operation) {
  return {operation.year, operation.month, operation.day};
}

// The map creates a missing entry with year 0, so the year is set on every call.
YearSummary& yearOf(std::map<std::int32_t, YearSummary>& years, std::int32_t year) {
  YearSummary& summary = years[year];
  summary.year = year;
  return summary;
}

void widen(std::optional<DateRange>& range, CalendarDate date) {
  // An invalid date must not become an end of the range; if no date is valid, the range stays
  // empty.
  if (!isValidDate(date.year, date.month, date.day)) return;
  if (!range) {
    range = DateRange{date, date};
    return;
  }
  if (isBefore(date, range->from)) range->from = date;
  if (isBefore(range->to, date)) range->to = date;
}

}  // namespace

// Deposits and withdrawals are ruled out first, even if their type also contains one of the words
// below.
bool isTaxedCashOperation(const CashOperation& operation) {
  const std::u16string_view type = operation.type;
  return !isDepositOrWithdrawalType(type) &&
         (isDividendType(type) || containsNoCase(type, u"withholding") ||
          containsNoCase(type, u"interest"));
}

PlnTaxAmounts convertForTax(const std::vector<ClosedPosition>& positions,
                            const std::vector<CashOperation>& cashOps, const RateTable& rates) {
  PlnTaxAmounts amounts;
  std::map<std::int32_t, YearSummary> years;
  std::map<std::int32_t, CalendarDate> withoutRate;
  for (const ClosedPosition& position : positions) {
    // Taken before the rate is looked up, because computeTax returns no rows at all when its list
    // of years is empty.
    YearSummary& year = yearOf(years, position.year);
    const std::optional<double> rate = midRateBefore(rates, dateOf(position));
    if (!rate) {
      noteWithoutRate(withoutRate, position.year, dateOf(position));
      continue;
    }
    // A year with some rates missing ends up with partial sums; computeTax ignores them, as the
    // year is also in withoutRate.
    year.trades += 1;
    year.gross += position.grossPnl * *rate;
    year.commission += position.commission * *rate;
    year.swap += position.swap * *rate;
    year.net += position.netPnl * *rate;
  }
  for (const CashOperation& operation : cashOps) {
    if (!isTaxedCashOperation(operation)) continue;
    const std::optional<double> rate = midRateBefore(rates, dateOf(operation));
    if (!rate) {
      noteWithoutRate(withoutRate, operation.year, dateOf(operation));
      continue;
    }
    CashOperation converted = operation;
    // The sign is kept: -15 at a rate of 4 becomes -60.
    converted.amount = operation.amount * *rate;
    amounts.cashOps.push_back(std::move(converted));
  }
  // The map yields its years in ascending order, which computeTax needs to carry losses forward.
  for (const auto& [year, summary] : years) amounts.years.push_back(summary);
  for (const auto& [year, date] : withoutRate) amounts.withoutRate.push_back({year, date});
  return amounts;
}

bool ratesCoverTax(const Statement& statement, const RateTable& rates) {
  // With nothing to convert, withoutRate would be empty too and the result would wrongly be true.
  if (!datesToConvert(statement)) return false;
  return convertForTax(statement.closedPositions, statement.cashOperations, rates)
      .withoutRate.empty();
}

std::optional<DateRange> datesToConvert(const Statement& statement) {
  std::optional<DateRange> range;
  for (const ClosedPosition& position : statement.closedPositions) widen(range, dateOf(position));
  for (const CashOperation& operation : statement.cashOperations) {
    if (isTaxedCashOperation(operation)) widen(range, dateOf(operation));
  }
  return range;
}
