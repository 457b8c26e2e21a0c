#pragma once
// Days as the rates API and the rates cache write them: YYYY-MM-DD.
#include <optional>
#include <string>
#include <string_view>

#include "text/calendar.h"

// The day of a text of exactly ten characters "YYYY-MM-DD" that names a day
// that exists; nothing for any other text.
std::optional<CalendarDate> readIsoDate(std::string_view text);

// "YYYY-MM-DD", the year in four digits or more.
std::string isoDateText(CalendarDate date);
