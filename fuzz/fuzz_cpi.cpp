// Any byte string as a web answer, a cache file and a host setting: read in bounds, kept within the rules.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cpi/cpi_cache_format.h"
#include "cpi/cpi_endpoint.h"
#include "cpi/cpi_json.h"

namespace {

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
  parseCpiFetchDate(text);
  for (const CpiEntry& entry : parseCpiCacheEntries(text)) {
    if (!isPlausible(entry)) __builtin_trap();
  }
  const CpiEndpoint endpoint = cpiEndpointFromSetting(std::u16string(text.begin(), text.end()));
  if (endpoint.enabled && (endpoint.host.empty() || endpoint.port == 0)) __builtin_trap();
  return 0;
}
