// Day arithmetic of the cache's fetch date against the current time.
#include "cpi/cpi_freshness.h"

#include <cstdint>
#include <limits>

namespace {

bool fitsInt(std::int64_t value) {
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

}  // namespace

bool isCpiDateFresh(CalendarDate fetched, std::time_t now) {
  const std::int64_t tmYear = std::int64_t{fetched.year} - 1900;
  const std::int64_t tmMonth = std::int64_t{fetched.month} - 1;
  if (!fitsInt(tmYear) || !fitsInt(tmMonth)) return false;
  std::tm local{};
  local.tm_year = static_cast<int>(tmYear);
  local.tm_mon = static_cast<int>(tmMonth);
  local.tm_mday = fetched.day;
  // Daylight saving as it applies on that day, so that the moment is the local
  // midnight; with the flag forced off, a cache written today would look
  // written in the future during the first hour of a summer day.
  local.tm_isdst = -1;
  const std::time_t fetchedAt = std::mktime(&local);
  if (fetchedAt == static_cast<std::time_t>(-1)) return false;
  const double ageDays = std::difftime(now, fetchedAt) / 86400.0;
  return ageDays >= 0 && ageDays <= kCpiCacheMaxAgeDays;
}

CalendarDate localCpiDate(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &moment) != 0) return {};
#else
  if (localtime_r(&moment, &local) == nullptr) return {};
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
