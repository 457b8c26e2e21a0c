// Reading and writing the ISO form of a day.
#include "cpi/nbp_date.h"

#include <cstddef>
#include <cstdio>

namespace {

// Converts between a CalendarDate and its ISO text. readIsoDate checks length, hyphens and digits
// before digitsValue computes anything, because digitsValue takes each character for a digit;
// isValidDate then refuses days such as 30 February.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int32_t digitsValue(std::string_view text) {
  std::int32_t value = 0;
  for (const char c : text) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<CalendarDate> readIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (!isDigit(text[i])) return std::nullopt;
  }
  const CalendarDate date{digitsValue(text.substr(0, 4)), digitsValue(text.substr(5, 2)),
                          digitsValue(text.substr(8, 2))};
  if (!isValidDate(date.year, date.month, date.day)) return std::nullopt;
  return date;
}

std::string isoDateText(CalendarDate date) {
  // An int prints in at most 11 characters, so three of them, two hyphens and the terminator need
  // 36.
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(date.year),
                static_cast<int>(date.month), static_cast<int>(date.day));
  return text;
}
