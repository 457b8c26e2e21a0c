// Reads the window's rates cache of a currency (Windows).
#include <ctime>

#include "app/cached_rates.h"
#include "cpi/cpi_freshness.h"
#include "cpi/nbp_cache.h"
#include "cpi/nbp_update.h"

RateTable cachedRatesOf(std::u16string_view code) {
  const std::u16string path = nbpCachePath(code);
  if (path.empty()) return {};
  return readNbpCache(path, localCpiDate(std::time(nullptr)));
}
