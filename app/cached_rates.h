#pragma once
// The exchange rates this user's window has already kept, for the console, which never fetches.
#include <string_view>

#include "analysis/exchange_rate.h"

// The cached table of `code` (Windows: beside the inflation cache); empty
// where there is none or no cache is kept (Linux).
RateTable cachedRatesOf(std::u16string_view code);
