// Any byte string as a web answer, a cache file and a host setting, of the inflation figures and the
// exchange rates: read in bounds, kept within the rules.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cpi/cpi_cache_format.h"
#include "cpi/cpi_endpoint.h"
#include "cpi/cpi_json.h"
#include "cpi/nbp_cache.h"
#include "cpi/nbp_json.h"

namespace {

const DateRange kRange{{2024, 1, 1}, {2024, 4, 2}};
const CalendarDate kToday{2024, 6, 1};

// Rates in (0, 1000), days rising strictly within the bounds.
bool areOrderedRates(const std::vector<DayRate>& rates, DateRange bounds) {
  for (std::size_t i = 0; i < rates.size(); ++i) {
    const DayRate& rate = rates[i];
    if (!isValidDate(rate.date.year, rate.date.month, rate.date.day) ||
        !(rate.mid > 0 && rate.mid < 1000) || isBefore(rate.date, bounds.from) ||
        isBefore(bounds.to, rate.date) || (i > 0 && !isBefore(rates[i - 1].date, rate.date))) {
      return false;
    }
  }
  return true;
}

bool isPlausible(const CpiEntry& entry) {
  return entry.year >= 2000 && entry.year <= 2100 && std::isfinite(entry.rate) &&
         entry.rate > -0.2 && entry.rate < 0.5;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // An index in (80, 150) is a rate in (-0.2, 0.5); the cache keeps the same bounds.
  for (const CpiEntry& entry : parseCpiJson(text)) {
    if (!isPlausible(entry)) __builtin_trap();
  }
  if (const auto rates = parseNbpRates(text, u"EUR", kRange)) {
    if (!areOrderedRates(*rates, kRange)) __builtin_trap();
  }
  const RateTable cached = parseNbpCache(text, kToday);
  if (!areOrderedRates(cached.days, {kFirstTableADay, cached.checkedThrough})) __builtin_trap();
  parseCpiFetchDate(text);
  for (const CpiEntry& entry : parseCpiCacheEntries(text)) {
    if (!isPlausible(entry)) __builtin_trap();
  }
  const CpiEndpoint endpoint = cpiEndpointFromSetting(std::u16string(text.begin(), text.end()));
  if (endpoint.enabled && (endpoint.host.empty() || endpoint.port == 0)) __builtin_trap();
  return 0;
}
