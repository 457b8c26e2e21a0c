#pragma once
// One update's choice among the cache, the web and the built-in table, free of any window.
#include <cstddef>
#include <ctime>
#include <functional>
#include <string>

#include "cpi/cpi_table.h"
#include "cpi/cpi_web_answer.h"

// Fewer pairs than this in a web answer count as a failed fetch.
inline constexpr std::size_t kMinWebCpiEntries = 5;

// The figures and label of one update: the cache file when it is fresh and
// holds entries; else the web answer that fetchAnswer returns, when it is whole
// with status 200 and yields at least five entries for years up to now's
// (completed with the built-in rows, ordered by year, written to the cache with
// now's local date and labelled with the answer's latest year); else the cache
// regardless of its age; else no data with the built-in label. An empty
// cachePath means no cache.
CpiTable collectCpiTable(const std::u16string& cachePath,
                         const std::function<CpiWebAnswer()>& fetchAnswer, std::time_t now);
