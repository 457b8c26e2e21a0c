// ISO 8601 date and time text to a 1900-system day serial.
#include "xlsx/iso_date.h"

#include <cstdint>

#include "text/calendar.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly `count` digits at `at`, advancing past them.
bool readDigits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
  if (text.size() - at < count) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!isDigit(text[at + i])) return false;
    value = value * 10 + (text[at + i] - '0');
  }
  at += count;
  return true;
}

// Days from 1 January 1970 to a Gregorian date (proleptic, any year).
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// "YYYY-MM-DD" at `at`; the serial of that day.
bool readDate(std::string_view text, std::size_t& at, double& days) {
  int year = 0, month = 0, day = 0;
  if (!readDigits(text, at, 4, year) || at == text.size() || text[at++] != '-') return false;
  if (!readDigits(text, at, 2, month) || at == text.size() || text[at++] != '-') return false;
  if (!readDigits(text, at, 2, day)) return false;
  if (!isValidDate(year, month, day)) return false;
  // Day 0 is 31 December 1899; from 1 March 1900 on every day counts one
  // more, for the 29 February 1900 that the system holds.
  std::int64_t serial = daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 31);
  if (serial >= 60) ++serial;
  days = static_cast<double>(serial);
  return true;
}

// "hh:mm", "hh:mm:ss" or "hh:mm:ss.fff" at `at`; the fraction of a day.
bool readTime(std::string_view text, std::size_t& at, double& fraction) {
  int hour = 0, minute = 0, second = 0;
  if (!readDigits(text, at, 2, hour) || at == text.size() || text[at++] != ':') return false;
  if (!readDigits(text, at, 2, minute)) return false;
  double seconds = 0;
  if (at < text.size() && text[at] == ':') {
    ++at;
    if (!readDigits(text, at, 2, second)) return false;
    seconds = second;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
      ++at;
      double scale = 0.1;
      const std::size_t first = at;
      for (; at < text.size() && isDigit(text[at]); ++at, scale /= 10) {
        seconds += (text[at] - '0') * scale;
      }
      if (at == first) return false;
    }
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  fraction = (hour * 3600.0 + minute * 60.0 + seconds) / 86400.0;
  return true;
}

}  // namespace

bool isoDateTimeToSerial(std::string_view text, double& serial) {
  std::size_t at = 0;
  double days = 0;
  double fraction = 0;
  const bool timeOnly = text.size() > 2 && text[2] == ':';
  if (timeOnly) {
    if (!readTime(text, at, fraction)) return false;
  } else {
    if (!readDate(text, at, days)) return false;
    if (at < text.size() && text[at] == 'T') {
      ++at;
      if (!readTime(text, at, fraction)) return false;
    }
  }
  if (at < text.size() && text[at] == 'Z') ++at;
  if (at != text.size()) return false;
  serial = days + fraction;
  return true;
}
