// The lookup of the rate an amount converts at, and the membership test of table A.
#include "analysis/exchange_rate.h"

#include <algorithm>

std::optional<double> midRateBefore(const RateTable& table, CalendarDate date) {
  if (!isValidDate(date.year, date.month, date.day) || table.days.empty()) return std::nullopt;
  const CalendarDate dayBefore = addDays(date, -1);
  if (isBefore(table.checkedThrough, dayBefore) || isBefore(dayBefore, table.days.front().date)) {
    return std::nullopt;
  }
  // The first publication on or after the date; the one before it is the last before the date.
  const auto after = std::lower_bound(
      table.days.begin(), table.days.end(), date,
      [](const DayRate& rate, CalendarDate day) { return isBefore(rate.date, day); });
  if (after == table.days.begin()) return std::nullopt;
  const DayRate& previous = *(after - 1);
  const std::int64_t age = std::int64_t{julianDay(date.year, date.month, date.day)} -
                           julianDay(previous.date.year, previous.date.month, previous.date.day);
  if (age > kMaxRateAgeDays) return std::nullopt;
  return previous.mid;
}

bool isTableACurrency(std::u16string_view code) {
  return std::find(kTableACodes.begin(), kTableACodes.end(), code) != kTableACodes.end();
}
