// Reading the two written forms of a date, with an optional time of day, exactly.
#include "text/date_text.h"

#include <cstdint>

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool isBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0';
}

// Exactly `count` digits at `at`, read as a number and passed; false otherwise.
bool readDigits(std::u16string_view text, std::size_t& at, std::size_t count, std::int32_t& value) {
  if (text.size() - at < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t c = text[at + i];
    if (!isDigit(c)) return false;
    value = value * 10 + (c - u'0');
  }
  at += count;
  return true;
}

bool readChar(std::u16string_view text, std::size_t& at, char16_t expected) {
  if (at >= text.size() || text[at] != expected) return false;
  ++at;
  return true;
}

bool readIsoDate(std::u16string_view text, std::size_t& at, CalendarDate& date) {
  return readDigits(text, at, 4, date.year) && readChar(text, at, u'-') &&
         readDigits(text, at, 2, date.month) && readChar(text, at, u'-') &&
         readDigits(text, at, 2, date.day);
}

bool readDottedDate(std::u16string_view text, std::size_t& at, CalendarDate& date) {
  return readDigits(text, at, 2, date.day) && readChar(text, at, u'.') &&
         readDigits(text, at, 2, date.month) && readChar(text, at, u'.') &&
         readDigits(text, at, 4, date.year);
}

// HH:MM or HH:MM:SS to the end of the text, the hour in one or two digits.
bool isTimeOfDay(std::u16string_view text, std::size_t at) {
  std::int32_t hour = 0, minute = 0, second = 0;
  const std::size_t hourDigits = at + 1 < text.size() && isDigit(text[at + 1]) ? 2 : 1;
  if (!readDigits(text, at, hourDigits, hour) || !readChar(text, at, u':') ||
      !readDigits(text, at, 2, minute)) {
    return false;
  }
  if (at < text.size() && !(readChar(text, at, u':') && readDigits(text, at, 2, second))) return false;
  return at == text.size() && hour <= 23 && minute <= 59 && second <= 59;
}

}  // namespace

std::optional<CalendarDate> readDateText(std::u16string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  CalendarDate date;
  std::size_t at = 0;
  const bool iso = text.size() > 4 && text[4] == u'-';
  if (!(iso ? readIsoDate(text, at, date) : readDottedDate(text, at, date))) return std::nullopt;
  // Year 0 stands for no date.
  if (date.year == 0 || !isValidDate(date.year, date.month, date.day)) return std::nullopt;
  if (at == text.size()) return date;
  if (text[at] != u' ' && text[at] != u'T') return std::nullopt;
  if (!isTimeOfDay(text, at + 1)) return std::nullopt;
  return date;
}
