#pragma once
// The rates worker's body: the cache beside the inflation cache and the requests over WinHTTP
// (Windows only).
#include <chrono>
#include <string>
#include <string_view>

#include "cpi/cpi_fetch.h"
#include "cpi/nbp_rates.h"

// %APPDATA%\tavren\nbp-<CODE>.txt, in the inflation cache's folder; empty for
// a code outside table A or when that folder is not known.
std::u16string nbpCachePath(std::u16string_view code);

// collectNbpRates for the account's dates with this user's cache, today's
// local date and the endpoint that TAVREN_NBP_URL names ("off": no request).
// Each request has the inflation request's bounds: at most kMaxCpiBodyBytes
// and four phases of phaseDeadline. Blocks until done; run it on a worker thread.
NbpRates loadNbpRates(std::u16string_view code, DateRange accountDates,
                      std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline);
