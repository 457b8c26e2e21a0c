#pragma once
// Daily average exchange rates of table A: the table of one currency, its lookup and the currencies
// it has.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "text/calendar.h"

// One publication day's mid rate, in PLN per unit of the currency.
struct DayRate {
  CalendarDate date;
  double mid = 0;
};

// Both ends inclusive.
struct DateRange {
  CalendarDate from;
  CalendarDate to;
};

struct RateTable {
  std::vector<DayRate> days;  // ascending by date, at most one per day
  // Every publication day from the first of `days` up to this day is in
  // `days`; after it the rates are not known yet. A rate found for a later
  // day could be an older one than the rules name, so none is.
  CalendarDate checkedThrough;
};

// The rules take the last publication before an amount's day; one further back
// than this many days means the table has a gap there.
inline constexpr std::int32_t kMaxRateAgeDays = 10;

// The first day of table A.
inline constexpr CalendarDate kFirstTableADay{2002, 1, 2};

// The mid rate of the last publication day strictly before `date`; nothing
// when the date is no valid date, when that day is more than kMaxRateAgeDays
// before it, or when the day before it lies after `checkedThrough` or before
// the table's first day.
std::optional<double> midRateBefore(const RateTable& table, CalendarDate date);

// The currencies that table A publishes every business day, upper case.
inline constexpr std::array<std::u16string_view, 33> kTableACodes = {
    u"THB", u"USD", u"AUD", u"HKD", u"CAD", u"NZD", u"SGD", u"EUR", u"HUF", u"CHF", u"GBP",
    u"UAH", u"JPY", u"CZK", u"DKK", u"ISK", u"NOK", u"SEK", u"RON", u"BGN", u"TRY", u"ILS",
    u"CLP", u"PHP", u"MXN", u"ZAR", u"BRL", u"MYR", u"IDR", u"INR", u"KRW", u"CNY", u"XDR"};

// Whether the code (exactly, upper case) is one of table A's.
bool isTableACurrency(std::u16string_view code);
