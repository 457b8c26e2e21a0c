// Date checks, day serials to dates and Julian day numbers, safe for any input.
#include "text/calendar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// serialToDate's 32-bit arithmetic is exact only while 4a + 3 fits and a is not
// negative (a = n + 2447064); outside, the result would be garbage or the
// computation would overflow.
constexpr double kLowestSerialExclusive = -2447065.0;
constexpr double kHighestSerialExclusive = 534423849.0;

}  // namespace

bool isValidDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  constexpr std::int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= (month == 2 && leap ? 29 : kDays[month - 1]);
}

CalendarDate serialToDate(double serial) {
  // NaN fails both comparisons and is refused with the infinities.
  if (!(serial > kLowestSerialExclusive && serial < kHighestSerialExclusive)) {
    return CalendarDate{};
  }
  std::int32_t n = static_cast<std::int32_t>(std::trunc(serial));
  if (n >= 60) n -= 1;  // day 60 is the 29 February 1900 that never existed
  const std::int32_t a = n + 2447064;
  const std::int32_t b = (4 * a + 3) / 146097;
  const std::int32_t c = a - (146097 * b) / 4;
  const std::int32_t d = (4 * c + 3) / 1461;
  const std::int32_t e = c - (1461 * d) / 4;
  const std::int32_t m = (5 * e + 2) / 153;
  CalendarDate date;
  date.day = e - (153 * m + 2) / 5 + 1;
  date.month = m + 3 - 12 * (m / 10);
  date.year = 100 * b + d - 4800 + m / 10;
  return date;
}

CalendarDate serialToDate(double serial, bool date1904) {
  return serialToDate(date1904 ? serial + kDate1904Offset : serial);
}

std::int32_t julianDay(std::int32_t year, std::int32_t month, std::int32_t day) {
  // 64-bit so that absurd years cannot overflow; real dates give the same
  // result as the 32-bit formula, since every intermediate fits there.
  const std::int64_t y = year, m = month, d = day;
  const std::int64_t a = (m - 14) / 12;
  const std::int64_t number = (1461 * (y + 4800 + a)) / 4 + (367 * (m - 2 - 12 * a)) / 12 -
                              (3 * ((y + 4900 + a) / 100)) / 4 + d - 32075;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(number, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

CalendarDate dateOfJulianDay(std::int32_t dayNumber) {
  constexpr std::int32_t kFirstDay = 1721426;  // 1 January of year 1
  constexpr std::int32_t kLastDay = 5373484;   // 31 December 9999
  if (dayNumber < kFirstDay || dayNumber > kLastDay) return CalendarDate{};
  const std::int64_t l = std::int64_t{dayNumber} + 68569;
  const std::int64_t n = (4 * l) / 146097;
  const std::int64_t l2 = l - (146097 * n + 3) / 4;
  const std::int64_t i = (4000 * (l2 + 1)) / 1461001;
  const std::int64_t l3 = l2 - (1461 * i) / 4 + 31;
  const std::int64_t j = (80 * l3) / 2447;
  const std::int64_t day = l3 - (2447 * j) / 80;
  const std::int64_t l4 = j / 11;
  const std::int64_t month = j + 2 - 12 * l4;
  const std::int64_t year = 100 * (n - 49) + i + l4;
  return CalendarDate{static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
                      static_cast<std::int32_t>(day)};
}

CalendarDate addDays(CalendarDate date, std::int32_t days) {
  const std::int64_t moved = std::int64_t{julianDay(date.year, date.month, date.day)} + days;
  if (moved < std::numeric_limits<std::int32_t>::min() ||
      moved > std::numeric_limits<std::int32_t>::max()) {
    return CalendarDate{};
  }
  return dateOfJulianDay(static_cast<std::int32_t>(moved));
}

bool isBefore(CalendarDate a, CalendarDate b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}
