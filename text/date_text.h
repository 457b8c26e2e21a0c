#pragma once
// Dates that a sheet holds as text: "2024-03-05 14:30:00" or "05.03.2024 14:30".
#include <optional>
#include <string_view>

#include "text/calendar.h"

// The calendar day of a text, less the white space around it, of the form
// YYYY-MM-DD or DD.MM.YYYY, optionally followed by one space or "T" and a time
// HH:MM or HH:MM:SS (the hour in one or two digits). The date must exist and
// the time be one of a day (00:00:00 to 23:59:59); the time is checked, then
// dropped. Nothing for any other text.
std::optional<CalendarDate> readDateText(std::u16string_view text);
