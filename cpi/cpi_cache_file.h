#pragma once
// The cache file on disk: freshness, reading and a write that never leaves a torn file.
#include <ctime>
#include <string>
#include <vector>

#include "cpi/cpi_cache_format.h"
#include "cpi/cpi_table.h"

// Only the lines within this much of a cache file are read; ours holds about a kilobyte.
inline constexpr std::size_t kMaxCpiCacheBytes = 64 * 1024;

// False when the path is empty, the file cannot be read or its first line
// holds no date; otherwise the age rule against now.
bool isCpiCacheFresh(const std::u16string& path, std::time_t now);
bool isCpiCacheFresh(const std::u16string& path);  // against the current time

// The entries of the file; empty when it cannot be read.
std::vector<CpiEntry> readCpiCache(const std::u16string& path);

// Writes the date line and all entries to a temporary file beside the cache
// and moves it over the old one in one step. False, with the old cache left as
// it was and no temporary file left behind, when any step fails.
bool writeCpiCache(const std::u16string& path, const std::vector<CpiEntry>& entries,
                   CalendarDate fetched);
bool writeCpiCache(const std::u16string& path, const std::vector<CpiEntry>& entries);  // today
