#pragma once
// ISO 8601 dates and times, as a cell of date type holds them, as day serials.
#include <string_view>

// "2019-03-01", "2019-03-01T10:46:30", "2019-03-01T10:46:30.5", "10:46" or
// "10:46:30.25", optionally ending in "Z", to the serial number of the same
// instant in the 1900 date system (day 1 is 1 January 1900, day 60 the 29
// February 1900 that never was, day 61 is 1 March 1900); a time alone is a
// fraction of a day. False for any other form, an impossible date or time,
// or an offset from UTC.
bool isoDateTimeToSerial(std::string_view text, double& serial);
