// The rates worker's body under Windows: the user's cache file, the endpoint setting and WinHTTP.
#include <ctime>

#include "cpi/cpi_freshness.h"
#include "cpi/cpi_update.h"
#include "cpi/nbp_request.h"
#include "cpi/nbp_update.h"

// The code is checked against table A before it becomes part of a file name. An unknown inflation
// cache path is empty, holds no backslash and so ends in the empty result too.
std::u16string nbpCachePath(std::u16string_view code) {
  if (!isTableACurrency(code)) return {};
  const std::u16string cpiCache = cpiCachePath();
  const std::size_t folderEnd = cpiCache.rfind(u'\\');
  if (folderEnd == std::u16string::npos) return {};
  return cpiCache.substr(0, folderEnd + 1) + u"nbp-" + std::u16string(code) + u".txt";
}

NbpRates loadNbpRates(std::u16string_view code, DateRange accountDates,
                      std::chrono::milliseconds phaseDeadline) {
  const CpiEndpoint endpoint = webEndpointFromEnvironment(kNbpSettingName, kDefaultNbpHost);
  // The callback holds the endpoint by reference, so it must not outlive this call.
  return collectNbpRates(
      code, accountDates, nbpCachePath(code),
      [&endpoint, phaseDeadline](const std::u16string& path) {
        return fetchWebAnswer(endpoint, path, phaseDeadline);
      },
      localCpiDate(std::time(nullptr)));
}
