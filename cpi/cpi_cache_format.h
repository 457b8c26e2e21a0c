#pragma once
// The text of the cache file: the fetch-date line and one line per entry.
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

// The date of the first line, "FETCHED=y-m-d", each number read as scanf's %d
// reads it; only the first 63 characters are looked at. Nothing when a number
// is missing or does not fit 32 bits.
std::optional<CalendarDate> parseCpiFetchDate(std::string_view content);

// The entries in file order, duplicates kept. The text is read in pieces as a
// line reader with room for 63 characters sees it (a longer line gives several
// pieces), and each piece is read as "year=rate" the way scanf's "%d=%lf" reads
// it. A piece counts when both parse, the year is at least 2000 and the rate is
// finite with -1 < rate <= 10; every other piece, the date line included, is skipped.
std::vector<CpiEntry> parseCpiCacheEntries(std::string_view content);
