// Spreadsheet day serials (1900 date system) to calendar dates.
#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "text/calendar.h"

namespace {

// Checks the conversion of day serials to dates, the date validity test, the day numbers and the
// adding of days, mostly against std::chrono as an independent calendar. Fixed cases pin the
// edges, and loops compare long ranges of days. "No date" is expected as year 0, and the serial
// cases expect month and day 0 with it.
struct SerialCase {
  double serial;
  std::int32_t year, month, day;
};

void PrintTo(const SerialCase& c, std::ostream* os) {
  *os << "serial " << c.serial << " -> " << c.year << "-" << c.month << "-" << c.day;
}

// "Serial45000_75", "SerialMinus1", "SerialNaN": the serial in its shortest form.
std::string serialName(const ::testing::TestParamInfo<SerialCase>& param) {
  const double serial = param.param.serial;
  // NaN and the infinities are named first, because the text to_chars gives for them would not
  // follow this naming.
  if (std::isnan(serial)) return "SerialNaN";
  if (std::isinf(serial)) return serial < 0 ? "SerialMinusInf" : "SerialInf";
  // The shortest form of a double needs at most 24 characters, so the buffer is large enough and
  // the error code is not looked at.
  char digits[32];
  const auto end = std::to_chars(digits, digits + sizeof digits, serial).ptr;
  std::string name = "Serial";
  for (const char* c = digits; c != end; ++c) {
    // GoogleTest allows only letters, digits and underscores in these names, and they must be
    // unique within a suite. So -0.5 becomes "SerialMinus0_5", and 1e300, printed as "1e+300",
    // becomes "Serial1e300".
    if (*c == '-') {
      name += "Minus";
    } else if (*c == '.') {
      name += '_';
    } else if (*c != '+') {
      name += *c;
    }
  }
  return name;
}

class SerialToDate : public ::testing::TestWithParam<SerialCase> {};

TEST_P(SerialToDate, GivesTheCalendarDay) {
  const SerialCase& c = GetParam();
  const CalendarDate date = serialToDate(c.serial);
  EXPECT_EQ(date.year, c.year) << c.serial;
  EXPECT_EQ(date.month, c.month) << c.serial;
  EXPECT_EQ(date.day, c.day) << c.serial;
}

// Serial 60 repeats 28 February, so from 61 on a serial is one higher than the true count of days.
// The last case is a real day in year 0: there the year alone does not mean "no date", but month
// and day are not 0.
INSTANTIATE_TEST_SUITE_P(
    KnownSerials, SerialToDate,
    ::testing::Values(SerialCase{0, 1899, 12, 31}, SerialCase{1, 1900, 1, 1},
                      SerialCase{59, 1900, 2, 28}, SerialCase{60, 1900, 2, 28},  // the missing 29 February
                      SerialCase{61, 1900, 3, 1}, SerialCase{45000, 2023, 3, 15},
                      SerialCase{45000.75, 2023, 3, 15}, SerialCase{45291.99, 2023, 12, 31},
                      SerialCase{43890, 2020, 2, 29}, SerialCase{-0.5, 1899, 12, 31},
                      SerialCase{-1, 1899, 12, 30}, SerialCase{-693808, 0, 6, 1}),
    serialName);

constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    OutOfRangeGiveNoDate, SerialToDate,
    ::testing::Values(SerialCase{std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
                      SerialCase{kInf, 0, 0, 0}, SerialCase{-kInf, 0, 0, 0},
                      SerialCase{1e300, 0, 0, 0}, SerialCase{-1e300, 0, 0, 0},
                      SerialCase{2147483648.0, 0, 0, 0}, SerialCase{534423849.0, 0, 0, 0},
                      SerialCase{1e10, 0, 0, 0}, SerialCase{-2447065.0, 0, 0, 0},
                      SerialCase{-3e9, 0, 0, 0}),
    serialName);

// The serial as days after 31 December 1899, with the phantom leap day skipped.
std::chrono::year_month_day referenceDate(std::int32_t serial) {
  using namespace std::chrono;
  const sys_days base = sys_days{year{1899} / December / 31};
  const std::int32_t offset = serial >= 61 ? serial - 1 : serial;
  // Serial 61 becomes offset 60, which is 1 March 1900: 31 days of January and 28 of February make
  // 59. Serial 60 takes offset 59 and so shares 28 February with serial 59.
  return year_month_day{base + days{serial == 60 ? 59 : offset}};
}

TEST(SerialToDateRange, AgreesWithTheCalendarAcrossTheChronoRange) {
  // From the lowest supported serial (1 March 4801 BC) to past year 30000.
  for (std::int32_t serial = -2447064; serial < 10'250'000; serial += 997) {
    const auto expected = referenceDate(serial);
    // The time of day is dropped: truncation toward zero.
    const double withTime = serial >= 0 ? serial + 0.75 : serial - 0.75;
    // For negative serials the fraction is subtracted, so -1.75 must give the day of -1; rounding
    // down would give the day of -2.
    const CalendarDate date = serialToDate(withTime);
    ASSERT_EQ(date.year, static_cast<int>(expected.year())) << serial;
    ASSERT_EQ(date.month, static_cast<int>(static_cast<unsigned>(expected.month()))) << serial;
    ASSERT_EQ(date.day, static_cast<int>(static_cast<unsigned>(expected.day()))) << serial;
  }
}

// The 1904 date system counts days from 1 January 1904 (day 0), with no phantom leap day.
TEST(SerialToDate1904, CountsTheDaysFromTheFirstOfJanuary1904) {
  using namespace std::chrono;
  const sys_days base = sys_days{year{1904} / January / 1};
  for (std::int32_t serial = -1000; serial < 60'000; serial += 37) {
    const year_month_day expected{base + days{serial}};
    // Here the half day is added to negative serials too, so -999.5 must give day -1000. That is
    // rounding down, unlike the truncation toward zero in the 1900 test above.
    const CalendarDate date = serialToDate(serial + 0.5, true);
    ASSERT_EQ(date.year, static_cast<int>(expected.year())) << serial;
    ASSERT_EQ(date.month, static_cast<int>(static_cast<unsigned>(expected.month()))) << serial;
    ASSERT_EQ(date.day, static_cast<int>(static_cast<unsigned>(expected.day()))) << serial;
  }
  // The 1900 system is the other one.
  const CalendarDate in1900 = serialToDate(43538.0, false);
  EXPECT_EQ(in1900.year, 2019);
  const CalendarDate in1904 = serialToDate(43538.0, true);
  EXPECT_EQ(in1904.year, 2023);
  EXPECT_EQ(serialToDate(std::numeric_limits<double>::quiet_NaN(), true).year, 0);
}

TEST(SerialToDateRange, TheExtremesOfTheSupportedRangeAreValidDays) {
  // Years are counted astronomically, with a year 0, so 4801 BC is -4800.
  const CalendarDate lowest = serialToDate(-2447064.0);
  EXPECT_EQ(lowest.year, -4800);
  EXPECT_EQ(lowest.month, 3);
  EXPECT_EQ(lowest.day, 1);
  const CalendarDate highest = serialToDate(534423848.9);
  // std::chrono::year ends at 32767, so this far out only plausible bounds are checked, not an
  // exact date.
  EXPECT_GT(highest.year, 1'000'000);
  EXPECT_GE(highest.month, 1);
  EXPECT_LE(highest.month, 12);
  EXPECT_GE(highest.day, 1);
  EXPECT_LE(highest.day, 31);
  // The day before the highest is one calendar day earlier.
  const CalendarDate previous = serialToDate(534423847.0);
  EXPECT_TRUE(previous.day + 1 == highest.day || highest.day == 1);
}

TEST(IsValidDate, AgreesWithTheCalendarOnEveryDayOfFourHundredYears) {
  using namespace std::chrono;
  // Days 0 and 32, months 0 and 13 included; 1900 and 2100 are not leap years, 2000 is.
  for (std::int32_t y = 1800; y < 2200; ++y) {
    for (std::int32_t m = 0; m <= 13; ++m) {
      for (std::int32_t d = 0; d <= 32; ++d) {
        const bool expected = m >= 1 && m <= 12 && d >= 1 &&
                              year_month_day{year{y} / month{static_cast<unsigned>(m)} /
                                             day{static_cast<unsigned>(d)}}
                                  .ok();
        ASSERT_EQ(isValidDate(y, m, d), expected) << y << '-' << m << '-' << d;
      }
    }
  }
}

// Every day of years 1 to 9999 against the standard calendar: the day number
// and the date of a day number, each the other's inverse.
TEST(DateOfJulianDay, IsTheInverseOfTheDayNumberOverTheWholeRange) {
  using namespace std::chrono;
  const sys_days first = sys_days{year{1} / January / 1};
  const sys_days last = sys_days{year{9999} / December / 31};
  // Only this starting number comes from julianDay; the following ones are counted with chrono, so
  // a skipped or repeated number fails on its own day.
  const std::int32_t firstNumber = julianDay(1, 1, 1);
  for (sys_days day = first; day <= last; day += days{1}) {
    const year_month_day expected{day};
    const std::int32_t number = firstNumber + static_cast<std::int32_t>((day - first).count());
    const CalendarDate date = dateOfJulianDay(number);
    ASSERT_EQ(date.year, static_cast<int>(expected.year())) << number;
    ASSERT_EQ(date.month, static_cast<int>(static_cast<unsigned>(expected.month()))) << number;
    ASSERT_EQ(date.day, static_cast<int>(static_cast<unsigned>(expected.day()))) << number;
    ASSERT_EQ(julianDay(date.year, date.month, date.day), number);
  }
  // One day before year 1 and one day after year 9999 must already give no date.
  EXPECT_EQ(dateOfJulianDay(firstNumber - 1).year, 0);
  EXPECT_EQ(dateOfJulianDay(julianDay(9999, 12, 31) + 1).year, 0);
  EXPECT_EQ(dateOfJulianDay(std::numeric_limits<std::int32_t>::min()).year, 0);
}

TEST(AddDays, CrossesMonthsYearsAndLeapDays) {
  // The 92-day case crosses a leap February: 31 + 29 + 31 = 91 days lead from 1 January to 1 April
  // 2024, and one more to 2 April.
  const struct {
    CalendarDate from;
    std::int32_t days;
    CalendarDate expected;
  } cases[] = {
      {{2024, 2, 28}, 1, {2024, 2, 29}}, {{2023, 2, 28}, 1, {2023, 3, 1}},
      {{2024, 1, 1}, -1, {2023, 12, 31}}, {{2024, 1, 8}, -10, {2023, 12, 29}},
      {{2024, 1, 1}, 92, {2024, 4, 2}},   {{2024, 3, 5}, 0, {2024, 3, 5}},
  };
  for (const auto& c : cases) {
    const CalendarDate moved = addDays(c.from, c.days);
    EXPECT_EQ(moved.year, c.expected.year) << c.days;
    EXPECT_EQ(moved.month, c.expected.month) << c.days;
    EXPECT_EQ(moved.day, c.expected.day) << c.days;
  }
  // A result past year 9999 is no date, not the last valid day. The largest 32-bit shift must end
  // the same way instead of wrapping round to some valid day.
  EXPECT_EQ(addDays({9999, 12, 31}, 1).year, 0);
  EXPECT_EQ(addDays({2024, 1, 1}, std::numeric_limits<std::int32_t>::max()).year, 0);
}

}  // namespace
