#pragma once
// The text of the cache file: the fetch-date line and one line per entry.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cpi/cpi_table.h"
#include "text/calendar.h"

// "FETCHED=YYYY-MM-DD\n", then "year=rate\n" per entry with six decimals
// (2022=0.144000), in ascending year order; independent of the process locale.
std::string formatCpiCache(const std::vector<CpiEntry>& entries, CalendarDate fetched);

// The longest line the reader takes, its line end included (what a 64-byte
// line buffer holds); ours are about 20.
inline constexpr std::size_t kMaxCpiCacheLineLength = 63;

// The date of the first line, "FETCHED=y-m-d", each number read as scanf's %d
// reads it. Nothing when a number is missing or does not fit 32 bits, or when
// the line is longer than kMaxCpiCacheLineLength.
std::optional<CalendarDate> parseCpiFetchDate(std::string_view content);

// The entries in file order, duplicates kept. Each line is read as "year=rate"
// the way scanf's "%d=%lf" reads it. A line counts when both parse, the year
// lies in 2000–2100 and the rate within the web answer's bounds (above -20 %,
// below +50 %); every other line, the date line included, is skipped, and so is
// a line longer than kMaxCpiCacheLineLength, whole.
std::vector<CpiEntry> parseCpiCacheEntries(std::string_view content);
