#pragma once
// Where and for which days the exchange rates are asked: the setting, the request path and the
// plan.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/exchange_rate.h"
#include "cpi/cpi_endpoint.h"

inline constexpr char16_t kNbpSettingName[] = u"TAVREN_NBP_URL";
inline constexpr char16_t kDefaultNbpHost[] = u"api.nbp.pl";
// The web API answers a longer range with HTTP 400.
inline constexpr std::int32_t kMaxNbpRequestDays = 93;

// The endpoint for the value of TAVREN_NBP_URL, read as TAVREN_CPI_URL is
// (cpiEndpointFromSetting) with the NBP's host as the default.
CpiEndpoint nbpEndpointFromSetting(std::u16string_view setting);

// "/api/exchangerates/rates/a/<code>/<from>/<to>/?format=json", the code in
// lower case and the dates as YYYY-MM-DD. `code` is one of kTableACodes.
std::u16string nbpRequestPath(std::u16string_view code, DateRange range);

// The ranges to ask for, each at most kMaxNbpRequestDays long, so that every
// amount dated within `accountDates` finds the rate it converts at:
// - with nothing cached, from kMaxRateAgeDays before the first date (never
//   before table A's first day) up to yesterday;
// - when the first date has no cached publication before it, from there up
//   to the day before the first cached one, the latest range first (each one
//   that arrives then joins the cache without a hole);
// - when the day before the last date lies after the checked days, from the
//   day after them up to yesterday.
// Nothing when the cache covers the dates. A cached day is final: a gap
// inside the cache is never asked for again.
std::vector<DateRange> planNbpRequests(const RateTable& cached, DateRange accountDates,
                                       CalendarDate yesterday);
