// The order of sources of one update: fresh cache, web, stale cache, built-in table.
#include "cpi/cpi_source_order.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "cpi/cpi_cache_file.h"
#include "cpi/cpi_freshness.h"
#include "cpi/cpi_json.h"
#include "cpi/cpi_source.h"

namespace {

CpiTable tableOf(std::vector<CpiEntry> entries, CpiSource source, std::int32_t labelYear) {
  CpiTable table;
  table.hasData = true;
  table.source = cpiSourceLabel(source, labelYear);
  table.entries = std::move(entries);
  return table;
}

CpiTable tableOf(std::vector<CpiEntry> entries, CpiSource source) {
  const std::int32_t largest = largestCpiYear(entries);
  return tableOf(std::move(entries), source, largest);
}

// The figures of a whole answer for the years up to now's. A later year cannot
// have been measured yet, so an answer that holds only such years brings
// nothing the chart could use.
std::vector<CpiEntry> webFigures(const CpiWebAnswer& answer, std::time_t now) {
  if (!isWholeCpiAnswer(answer)) return {};
  std::vector<CpiEntry> entries = parseCpiJson(answer.body);
  const std::int32_t thisYear = localCpiDate(now).year;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [thisYear](const CpiEntry& entry) { return entry.year > thisYear; }),
                entries.end());
  return entries;
}

}  // namespace

CpiTable collectCpiTable(const std::u16string& cachePath,
                         const std::function<CpiWebAnswer()>& fetchAnswer, std::time_t now) {
  const bool hasCache = !cachePath.empty();
  if (hasCache && isCpiCacheFresh(cachePath, now)) {
    std::vector<CpiEntry> cached = readCpiCache(cachePath);
    if (!cached.empty()) return tableOf(std::move(cached), CpiSource::FreshCache);
  }

  std::vector<CpiEntry> fetched = webFigures(fetchAnswer(), now);
  if (fetched.size() >= kMinWebCpiEntries) {
    // The label names the latest year of the answer, never a built-in row that completes it.
    const std::int32_t latestFetched = largestCpiYear(fetched);
    completeWithBuiltInCpi(fetched);
    // A cache that cannot be written only means the next start fetches again.
    if (hasCache) writeCpiCache(cachePath, fetched, localCpiDate(now));
    return tableOf(std::move(fetched), CpiSource::Web, latestFetched);
  }

  if (hasCache) {
    std::vector<CpiEntry> cached = readCpiCache(cachePath);
    if (!cached.empty()) return tableOf(std::move(cached), CpiSource::StaleCache);
  }

  CpiTable builtIn;
  builtIn.source = cpiSourceLabel(CpiSource::BuiltIn, kBuiltInCpiLastYear);
  return builtIn;
}
