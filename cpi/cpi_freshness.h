#pragma once
// The age rule of the cache file, for a given current time.
#include <ctime>

#include "cpi/cpi_cache_format.h"

inline constexpr double kCpiCacheMaxAgeDays = 30;

// Fresh when the local midnight that starts the fetch date lies between 0 and
// 30 days (of 86400 s) before now, both bounds inclusive. A date after today,
// or one that cannot be represented, is never fresh.
bool isCpiDateFresh(CalendarDate fetched, std::time_t now);

// The local calendar date of a moment.
CalendarDate localCpiDate(std::time_t moment);
