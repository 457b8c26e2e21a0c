#pragma once
// One currency's rates for an account: the cache, the missing ranges from the web, the cache
// written back.
#include <functional>
#include <string>
#include <string_view>

#include "analysis/exchange_rate.h"
#include "cpi/cpi_web_answer.h"

enum class NbpRatesState {
  Online,     // every range the account needed was asked for and answered
  FromCache,  // nothing needed asking, or a request failed and the cache (with what came before)
              // serves
  Offline,    // no rate at all: a request failed and nothing is cached
};

// Made by the worker and owned by whoever receives it.
struct NbpRates {
  std::u16string code;
  RateTable table;
  NbpRatesState state = NbpRatesState::Offline;
};

// The web request of one path (nbpRequestPath) at the rates' endpoint.
using NbpFetch = std::function<CpiWebAnswer(const std::u16string& path)>;

// The rates of `code` for amounts dated within `accountDates`: the cache file
// at `cachePath` (readNbpCache; an empty path means no cache), completed by
// the requests of planNbpRequests in their order. A whole 200 answer that
// parseNbpRates takes, and a whole 404 (a range without a publication day),
// joins the table; anything else is a failure that ends the requests, so that
// the table never has a hole where a rate was not asked for. When the table
// grew, it is written back (a failed write only means asking again next time).
// A code outside table A asks for nothing and gives no rates.
NbpRates collectNbpRates(std::u16string_view code, DateRange accountDates,
                         const std::u16string& cachePath, const NbpFetch& fetch,
                         CalendarDate today);
