#pragma once
// Reads the exchange rates of one currency and range out of the NBP's JSON answer.
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/exchange_rate.h"

// The rates of the answer to the request for `code` and `range`, or nothing
// when the body is not such an answer. It must be one whole JSON object (strict
// syntax, nothing but white space around it) with "table": "A", "code": the
// requested code (in any letter case) and a "rates" array of objects, each
// with an "effectiveDate" "YYYY-MM-DD" inside the range and a "mid" number
// with 0 < mid < 1000; other members are passed over, a member given twice
// refuses the answer. The dates must rise strictly: one rate per day.
std::optional<std::vector<DayRate>> parseNbpRates(std::string_view body, std::u16string_view code,
                                                  DateRange range);

// Whether a rate could be a mid rate of table A in PLN per unit; both bounds exclusive.
bool isPlausibleMidRate(double mid);
