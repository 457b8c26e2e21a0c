#pragma once
// Calendar helpers for the import, the analysis and the window: date fields, day serials, day numbers.
#include <cstdint>

struct CalendarDate {
  std::int32_t year = 0;  // 0: no date
  std::int32_t month = 0;
  std::int32_t day = 0;
};

// Spreadsheet serial (1900 date system) to a calendar date; year 0 when out of range.
CalendarDate serialToDate(double serial);

// A workbook in the 1904 date system counts its days from 1 January 1904, which
// is day 1,462 of the 1900 system.
inline constexpr double kDate1904Offset = 1462;
// The serial of a workbook of either system to a calendar date.
CalendarDate serialToDate(double serial, bool date1904);

// Whether the proleptic Gregorian date exists (month 1-12, day within its month).
bool isValidDate(std::int32_t year, std::int32_t month, std::int32_t day);

// Julian day number of a proleptic Gregorian date, clamped to the 32-bit range.
std::int32_t julianDay(std::int32_t year, std::int32_t month, std::int32_t day);

// The proleptic Gregorian date of a Julian day number (the inverse of
// julianDay); year 0 outside the years 1 to 9999.
CalendarDate dateOfJulianDay(std::int32_t dayNumber);

// The date `days` days after (before, when negative) a valid date.
CalendarDate addDays(CalendarDate date, std::int32_t days);

// Whether a comes before b in calendar order (fields compared as numbers).
bool isBefore(CalendarDate a, CalendarDate b);
