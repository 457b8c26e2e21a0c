#pragma once
// The exchange-rate cache of one currency: its text, and its file beside the inflation cache.
#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/exchange_rate.h"

// A file longer than this is none of ours (a quarter century of rates is about 130 kB).
inline constexpr std::size_t kMaxNbpCacheBytes = 1024 * 1024;

// "CHECKED=YYYY-MM-DD\n" (the table's checkedThrough), then one line
// "YYYY-MM-DD=rate\n" per day in date order, the rate in the shortest form that
// reads back as the same number; independent of the process locale.
std::string formatNbpCache(const RateTable& table);

// The table of a cache text, or an empty one (no days, no checked day) when
// the text is not wholly such a cache: every line must be the CHECKED line
// (first, once) or a day line, with a valid date from table A's first day on,
// dates rising strictly up to the checked day and 0 < rate < 1000, and the
// checked day must not lie after `today`. Lines may end in LF, CR LF or CR;
// empty lines are passed over. One bad line refuses the whole file: a day
// skipped would let its amounts take the day before's rate.
RateTable parseNbpCache(std::string_view text, CalendarDate today);

// The file's table (parseNbpCache); empty when it cannot be read or is longer than
// kMaxNbpCacheBytes.
RateTable readNbpCache(const std::u16string& path, CalendarDate today);

// Replaces the file's contents with the table (the shared replacing write);
// false, with the old file left as it was, when that fails.
bool writeNbpCache(const std::u16string& path, const RateTable& table);
