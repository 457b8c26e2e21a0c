// No rates cache under Linux: only the window fetches and keeps rates.
#include "app/cached_rates.h"

RateTable cachedRatesOf(std::u16string_view) { return {}; }
