#pragma once
// One update's choice among the cache, the web and the built-in table, free of any window.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

#include "cpi/cpi_table.h"

// Fewer pairs than this in a web answer count as a failed fetch.
inline constexpr std::size_t kMinWebCpiEntries = 5;

// The figures and label of one update: the cache file when it is fresh and
// holds entries; else the web answer that fetchBody returns, when it yields at
// least five entries (completed with the built-in rows, ordered by year and
// written to the cache with now's local date); else the cache regardless of its
// age; else no data with the built-in label. An empty cachePath means no cache.
CpiTable collectCpiTable(const std::u16string& cachePath,
                         const std::function<std::string()>& fetchBody, std::time_t now);
