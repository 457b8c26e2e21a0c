// The order of sources of one update: fresh cache, web, stale cache, built-in table.
#include "cpi/cpi_source_order.h"

#include <utility>
#include <vector>

#include "cpi/cpi_cache_file.h"
#include "cpi/cpi_freshness.h"
#include "cpi/cpi_json.h"
#include "cpi/cpi_source.h"

namespace {

CpiTable tableOf(std::vector<CpiEntry> entries, CpiSource source) {
  CpiTable table;
  table.hasData = true;
  table.source = cpiSourceLabel(source, largestCpiYear(entries));
  table.entries = std::move(entries);
  return table;
}

}  // namespace

CpiTable collectCpiTable(const std::u16string& cachePath,
                         const std::function<std::string()>& fetchBody, std::time_t now) {
  const bool hasCache = !cachePath.empty();
  if (hasCache && isCpiCacheFresh(cachePath, now)) {
    std::vector<CpiEntry> cached = readCpiCache(cachePath);
    if (!cached.empty()) return tableOf(std::move(cached), CpiSource::FreshCache);
  }

  const std::string body = fetchBody();
  if (!body.empty()) {
    std::vector<CpiEntry> fetched = parseCpiJson(body);
    if (fetched.size() >= kMinWebCpiEntries) {
      completeWithBuiltInCpi(fetched);
      // A cache that cannot be written only means the next start fetches again.
      if (hasCache) writeCpiCache(cachePath, fetched, localCpiDate(now));
      return tableOf(std::move(fetched), CpiSource::Web);
    }
  }

  if (hasCache) {
    std::vector<CpiEntry> cached = readCpiCache(cachePath);
    if (!cached.empty()) return tableOf(std::move(cached), CpiSource::StaleCache);
  }

  CpiTable builtIn;
  builtIn.source = cpiSourceLabel(CpiSource::BuiltIn, kBuiltInCpiLastYear);
  return builtIn;
}
