// The cache file: its line forms, the age rule and the file round trip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cache_folder_test_base.h"
#include "cpi/cpi_cache_file.h"
#include "cpi/cpi_cache_format.h"
#include "cpi/cpi_freshness.h"

namespace {

// The entries are passed out of order to show that the writer sorts them. Year 987 becomes 0987,
// so the date keeps its fixed width, and an empty list still gives a valid file with just the date
// line.
TEST(FormatCpiCache, DateLineThenEntriesInAscendingYears) {
  const std::vector<CpiEntry> entries = {{2022, 0.144}, {2015, -0.009}, {2021, 0.051}, {2014, 0}};
  EXPECT_EQ(formatCpiCache(entries, {2025, 3, 7}),
            "FETCHED=2025-03-07\n2014=0.000000\n2015=-0.009000\n2021=0.051000\n2022=0.144000\n");
  EXPECT_EQ(formatCpiCache({}, {987, 12, 31}), "FETCHED=0987-12-31\n");
}

TEST(FormatCpiCache, ReadsBackWithinTheSixDecimals) {
  const std::vector<CpiEntry> entries = {{2005, 0.021}, {2020, 0.0344444449}, {2023, 0.1144}};
  const std::string text = formatCpiCache(entries, {2025, 1, 2});
  const std::vector<CpiEntry> read = parseCpiCacheEntries(text);
  ASSERT_EQ(read.size(), entries.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].year, entries[i].year);
    // Rounding to six decimals moves a rate by at most half of 0.000001. The second entry comes
    // close: 0.0344444449 is written as 0.034444, which is off by about 0.00000044.
    EXPECT_NEAR(read[i].rate, entries[i].rate, 5e-7);
  }
  const std::optional<CalendarDate> date = parseCpiFetchDate(text);
  ASSERT_TRUE(date);
  EXPECT_EQ(date->year, 2025);
  EXPECT_EQ(date->month, 1);
  EXPECT_EQ(date->day, 2);
}

// An empty expected value means that the line must be rejected as a whole, not read in part.
struct DateLine {
  std::string name;
  std::string text;
  std::optional<CalendarDate> expected;
};

// Test names already say which case failed; print only the name.
void PrintTo(const DateLine& value, std::ostream* out) { *out << value.name; }

class ParseCpiFetchDate : public testing::TestWithParam<DateLine> {};

TEST_P(ParseCpiFetchDate, ReadsThreeNumbersAfterThePrefix) {
  const DateLine& line = GetParam();
  const std::optional<CalendarDate> date = parseCpiFetchDate(line.text);
  ASSERT_EQ(date.has_value(), line.expected.has_value());
  // The assertion above made both sides agree, so here both are empty and there is nothing left to
  // compare.
  if (!date) return;
  EXPECT_EQ(date->year, line.expected->year);
  EXPECT_EQ(date->month, line.expected->month);
  EXPECT_EQ(date->day, line.expected->day);
}

// The parser reads numbers the way scanf does: blanks and a sign may precede a number, but nothing
// may stand before a separator. It does not check the calendar, so "--5" is a separator followed
// by month -5. The longest accepted line has 62 characters: 18 for the date plus 44 blanks pass,
// one blank more is refused. Values must fit 32 bits; the lowest is written as -2147483647 - 1
// because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCpiFetchDate,
    testing::Values(
        DateLine{"Written", "FETCHED=2024-05-06\n2024=0.036000\n", CalendarDate{2024, 5, 6}},
        DateLine{"NoLineEnd", "FETCHED=2024-5-6", CalendarDate{2024, 5, 6}},
        DateLine{"CarriageReturn", "FETCHED=2024-05-06\r\n", CalendarDate{2024, 5, 6}},
        DateLine{"BlanksBeforeNumbers", "FETCHED= 2024-\t05- 06", CalendarDate{2024, 5, 6}},
        DateLine{"SignedNumbers", "FETCHED=+2024--5-+6", CalendarDate{2024, -5, 6}},
        DateLine{"MissingDay", "FETCHED=2024-05\n", std::nullopt},
        DateLine{"BlankBeforeSeparator", "FETCHED=2024 -05-06", std::nullopt},
        DateLine{"LowerCasePrefix", "fetched=2024-05-06", std::nullopt},
        DateLine{"BlankBeforePrefix", " FETCHED=2024-05-06", std::nullopt},
        DateLine{"DateOnSecondLine", "\nFETCHED=2024-05-06", std::nullopt},
        DateLine{"BeyondThirtyTwoBits", "FETCHED=2147483648-01-01", std::nullopt},
        DateLine{"LargestThirtyTwoBits", "FETCHED=2147483647-01--2147483648",
                 CalendarDate{2147483647, 1, -2147483647 - 1}},
        DateLine{"DayPastTheFirst63Characters", "FETCHED=" + std::string(54, '0') + "2024-05-06",
                 std::nullopt},
        DateLine{"LongestLine", "FETCHED=2024-05-06" + std::string(44, ' ') + "\n2024=0.036\n",
                 CalendarDate{2024, 5, 6}},
        DateLine{"LineOneLongerThanTheLongest",
                 "FETCHED=2024-05-06" + std::string(45, ' ') + "\n2024=0.036\n", std::nullopt},
        DateLine{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<DateLine>& test) { return test.param.name; });

// The expected entries are listed in file order, duplicates included, because the parser neither
// sorts nor merges.
struct EntryFile {
  std::string name;
  std::string text;
  std::vector<CpiEntry> expected;
};

// Test names already say which case failed; print only the name.
void PrintTo(const EntryFile& value, std::ostream* out) { *out << value.name; }

class ParseCpiCacheEntries : public testing::TestWithParam<EntryFile> {};

TEST_P(ParseCpiCacheEntries, TakesYearRateLinesInFileOrder) {
  const EntryFile& file = GetParam();
  const std::vector<CpiEntry> entries = parseCpiCacheEntries(file.text);
  // The sizes must match before the loop, which uses one index for both vectors.
  ASSERT_EQ(entries.size(), file.expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].year, file.expected[i].year) << "entry " << i;
    EXPECT_DOUBLE_EQ(entries[i].rate, file.expected[i].rate) << "entry " << i;
  }
}

// A bad line is dropped alone and reading goes on with the next. Years count from 2000 to 2100
// inclusive, while the rate limits are exclusive: an index of 80 means 80 / 100 - 1 = -0.2 and 150
// means 0.5, so both are refused and -0.199999 and 0.499999 are kept. A line of 62 characters (10
// plus 52 blanks) is taken, one of 63 is not. In LongLineTailSkipped, a reader that worked in
// 63-character pieces would mistake "2020=0.034" for a line of its own.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseCpiCacheEntries,
    testing::Values(
        EntryFile{"Written",
                  "FETCHED=2025-01-02\n2021=0.051000\n2022=0.144000\n",
                  {{2021, 0.051}, {2022, 0.144}}},
        EntryFile{"OrderAndDuplicatesKept",
                  "2022=0.144\n2021=0.051\n2022=0.2\n",
                  {{2022, 0.144}, {2021, 0.051}, {2022, 0.2}}},
        EntryFile{"YearBelow2000Skipped", "1999=0.073\n2000=0.101\n", {{2000, 0.101}}},
        EntryFile{"YearAfter2100Skipped", "2100=0.02\n2101=0.02\n2500=0.02\n", {{2100, 0.02}}},
        EntryFile{"CarriageReturnsAndBlanks",
                  "2021= 0.051\r\n  2022=\t0.144\r\n",
                  {{2021, 0.051}, {2022, 0.144}}},
        EntryFile{"ScanfForms",
                  "+2019=+0.023\n2020=0.034 rest\n2021=5.1e-2\n",
                  {{2019, 0.023}, {2020, 0.034}, {2021, 0.051}}},
        EntryFile{"BrokenLinesSkipped",
                  "2021 =0.051\n2022=\n=0.1\nabc\n2023=x\n99999999999=0.1\n2024=0.036\n",
                  {{2024, 0.036}}},
        // The web answer's bounds: an index above 80 and below 150.
        EntryFile{"RatesBeyondTheWebAnswersBounds",
                  "2010=nan\n2011=inf\n2012=-1\n2013=10\n2014=1e999\n2015=-0.2\n2016=0.5\n"
                  "2017=-0.199999\n2018=0.499999\n2019=-0.25\n2020=0.75\n",
                  {{2017, -0.199999}, {2018, 0.499999}}},
        // No part of a line longer than the longest we read counts, neither its
        // head nor a tail that looks like a line of its own.
        EntryFile{"LongLineTailSkipped",
                  std::string(63, 'x') + "2020=0.034\n2021=0.051\n",
                  {{2021, 0.051}}},
        EntryFile{"LongLineHeadSkipped",
                  "2021=0.051" + std::string(80, ' ') + "\n2022=0.144\n",
                  {{2022, 0.144}}},
        EntryFile{"LongestLineTaken",
                  "2021=0.051" + std::string(52, ' ') + "\n2022=0.144\n",
                  {{2021, 0.051}, {2022, 0.144}}},
        EntryFile{"LineOneLongerThanTheLongestSkipped",
                  "2021=0.051" + std::string(53, ' ') + "\n2022=0.144\n",
                  {{2022, 0.144}}},
        EntryFile{"LastLineWithoutEnd", "2021=0.051\n2022=0.144", {{2021, 0.051}, {2022, 0.144}}},
        EntryFile{"Empty", "", {}}),
    [](const testing::TestParamInfo<EntryFile>& test) { return test.param.name; });

// Local times, daylight saving as it applies on the day.
std::time_t localTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative flag lets mktime find out whether summer time applies. With 0, a summer midnight
  // would come out as one o'clock on a clock set to summer time.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// Each case gives a fetch date and a moment to judge it at. The moments are computed before any
// test runs, in the zone the process started with.
struct Age {
  std::string name;
  CalendarDate fetched;
  std::time_t now;
  bool fresh;
};

// Test names already say which case failed; print only the name.
void PrintTo(const Age& value, std::ostream* out) { *out << value.name; }

class CpiFreshness : public testing::TestWithParam<Age> {};

TEST_P(CpiFreshness, FreshFromZeroToThirtyDaysBothInclusive) {
  const Age& age = GetParam();
  EXPECT_EQ(isCpiDateFresh(age.fetched, age.now), age.fresh);
}

// Age runs from local midnight of the fetch date to now and is not rounded to days. From 1 June to
// 1 July is exactly 30 days and fresh; one second more is stale. A time one second before the
// fetch date must be refused too, although cutting -1 second down to whole days would give 0. Day
// 0 of July is normalised to 30 June, and a date that no time value can represent counts as not
// fresh.
INSTANTIATE_TEST_SUITE_P(
    Ages, CpiFreshness,
    testing::Values(
        // June: no zone changes its clocks between these days.
        Age{"SameDayMidnight", {2025, 6, 30}, localTime(2025, 6, 30), true},
        Age{"SameDayEvening", {2025, 6, 30}, localTime(2025, 6, 30, 23, 59, 59), true},
        Age{"TwentyNineDaysAnyHour", {2025, 6, 1}, localTime(2025, 6, 30, 23, 59, 59), true},
        Age{"ThirtyDaysAtMidnight", {2025, 6, 1}, localTime(2025, 7, 1), true},
        Age{"ThirtyDaysOneSecondLater", {2025, 6, 1}, localTime(2025, 7, 1, 0, 0, 1), false},
        Age{"ThirtyDaysAtNoon", {2025, 6, 1}, localTime(2025, 7, 1, 12), false},
        Age{"ThirtyOneDays", {2025, 5, 31}, localTime(2025, 7, 1), false},
        Age{"AcrossTheYearEnd", {2024, 12, 16}, localTime(2025, 1, 14, 23), true},
        Age{"AcrossFebruaryOfALeapYear", {2024, 2, 1}, localTime(2024, 3, 2), true},
        Age{"Tomorrow", {2025, 7, 1}, localTime(2025, 6, 30, 23, 59, 59), false},
        Age{"OneSecondAhead", {2025, 7, 1}, localTime(2025, 7, 1) - 1, false},
        Age{"NextYear", {2026, 6, 30}, localTime(2025, 6, 30), false},
        Age{"DayZeroIsTheMonthBefore", {2025, 7, 0}, localTime(2025, 6, 30, 12), true},
        Age{"UnrepresentableYear", {-2147483647 - 1, 1, 1}, localTime(2025, 6, 30), false},
        Age{"UnrepresentableMonth", {2025, -2147483647 - 1, 1}, localTime(2025, 6, 30), false}),
    [](const testing::TestParamInfo<Age>& test) { return test.param.name; });

#ifndef _WIN32
// A zone with summer time, given by rule so that no zone database is needed.
class SummerTimeZone : public testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    if (zone != nullptr) saved_ = zone;
    // An unset TZ and an empty one mean different things, so the saved string alone could not tell
    // which to restore.
    hadZone_ = zone != nullptr;
    // The rule means one hour ahead of UTC, two in summer, from the last Sunday in March to the
    // last Sunday in October. tzset must follow for the change to take effect, and times built
    // with localTime have to be computed after it.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  // The variable belongs to the whole process, so leaving it changed would shift local times in
  // the tests that run later.
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  std::string saved_;
  bool hadZone_ = false;
};

TEST_F(SummerTimeZone, TodayIsFreshFromItsLocalMidnight) {
  // Half past midnight in summer time is the telling moment: if the fetch date were converted as
  // winter time, its midnight would fall at 01:00 on the clock, and this time would look 30
  // minutes too early.
  EXPECT_TRUE(isCpiDateFresh({2025, 7, 1}, localTime(2025, 7, 1, 0, 30)));
  EXPECT_FALSE(isCpiDateFresh({2025, 7, 1}, localTime(2025, 6, 30, 23, 59, 59)));
  EXPECT_TRUE(isCpiDateFresh({2025, 6, 1}, localTime(2025, 7, 1)));
  // The same one-hour error would show here the other way round, making the age 29 days, 23 hours
  // and 1 second and so still fresh.
  EXPECT_FALSE(isCpiDateFresh({2025, 6, 1}, localTime(2025, 7, 1, 0, 0, 1)));
}
#endif

TEST(LocalCpiDate, IsTheLocalCalendarDay) {
  // This turns a time value back into a date, undoing the offsets of 1900 years and one month that
  // std::tm carries.
  const CalendarDate date = localCpiDate(localTime(2025, 2, 28, 12));
  EXPECT_EQ(date.year, 2025);
  EXPECT_EQ(date.month, 2);
  EXPECT_EQ(date.day, 28);
}

class CpiCacheFile : public CacheFolderTest {
 protected:
  void writeRaw(const std::string& text) const {
    // Binary mode writes the text byte for byte on every platform. The stream is a temporary, so
    // it is closed at the end of the statement and the file is complete before a test reads it.
    std::ofstream(std::filesystem::path(path_), std::ios::binary) << text;
  }
  // The iteration order is unspecified, so a test that expects more than one name has to sort the
  // result.
  std::vector<std::filesystem::path> folderContents() const {
    std::vector<std::filesystem::path> names;
    for (const auto& item : std::filesystem::directory_iterator(folder_)) {
      names.push_back(item.path().filename());
    }
    return names;
  }
};

TEST_F(CpiCacheFile, WriteThenReadAndFreshness) {
  const std::vector<CpiEntry> entries = {{2023, 0.114}, {2024, 0.036}};
  ASSERT_TRUE(writeCpiCache(path_, entries, {2025, 6, 1}));
  EXPECT_EQ(readRaw(), "FETCHED=2025-06-01\n2023=0.114000\n2024=0.036000\n");
  EXPECT_EQ(readCpiCache(path_).size(), 2u);
  EXPECT_TRUE(isCpiCacheFresh(path_, localTime(2025, 7, 1)));
  EXPECT_FALSE(isCpiCacheFresh(path_, localTime(2025, 7, 1, 12)));
  // The cache must be the only file left, which shows that a successful write also cleans up its
  // temporary file.
  EXPECT_EQ(folderContents(), std::vector<std::filesystem::path>{"cpi_cache.txt"});
}

// Both calls use the current day and time. Should midnight pass between them, the age is still
// about one day, so the test does not depend on the hour.
TEST_F(CpiCacheFile, WriteWithTodaysDateIsFreshNow) {
  ASSERT_TRUE(writeCpiCache(path_, {{2024, 0.036}}));
  EXPECT_TRUE(isCpiCacheFresh(path_));
}

TEST_F(CpiCacheFile, WriteReplacesTheOldFileWhole) {
  // The old file is far longer than the new text, so writing over its start without truncating
  // would leave a visible tail.
  writeRaw("FETCHED=2020-01-01\n" + std::string(5000, '#') + "\n2019=0.023000\n");
  ASSERT_TRUE(writeCpiCache(path_, {{2024, 0.036}}, {2025, 3, 1}));
  EXPECT_EQ(readRaw(), "FETCHED=2025-03-01\n2024=0.036000\n");
}

TEST_F(CpiCacheFile, FailedWriteLeavesTheOldCacheAndNoTemporaryFile) {
  const std::string old = "FETCHED=2025-01-01\n2024=0.036000\n";
  writeRaw(old);
  // The move cannot replace a folder: the written temporary file is thrown away.
  const std::u16string folderPath = (folder_ / "taken").u16string();
  // The folder inside makes the target non-empty, so the move onto it fails after the temporary
  // file has been written.
  std::filesystem::create_directories(std::filesystem::path(folderPath) / "inside");
  EXPECT_FALSE(writeCpiCache(folderPath, {{2024, 0.05}}, {2025, 3, 1}));
  // The other two targets are a file in a folder that does not exist and an empty path. In each
  // case the result is false and nothing is added to the folder.
  EXPECT_FALSE(writeCpiCache((folder_ / "missing" / "cpi_cache.txt").u16string(), {{2024, 0.05}},
                             {2025, 3, 1}));
  EXPECT_FALSE(writeCpiCache(u"", {{2024, 0.05}}, {2025, 3, 1}));
  EXPECT_EQ(readRaw(), old);
  auto contents = folderContents();
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::filesystem::path>{"cpi_cache.txt", "taken"}));
}

TEST_F(CpiCacheFile, MissingOrUnreadableFileHasNoEntriesAndIsNotFresh) {
  EXPECT_TRUE(readCpiCache(path_).empty());
  EXPECT_FALSE(isCpiCacheFresh(path_, localTime(2025, 3, 31)));
  EXPECT_TRUE(readCpiCache(u"").empty());
  EXPECT_FALSE(isCpiCacheFresh(u""));
  EXPECT_TRUE(readCpiCache(folder_.u16string()).empty());  // a folder, not a file
  EXPECT_FALSE(isCpiCacheFresh(folder_.u16string()));
#ifndef _WIN32
  // A lone surrogate has no UTF-8 form, so converting the path fails and must end as an empty or
  // false result, not as an exception. Windows names consist of 16-bit units and can hold it, so
  // the check does not apply there.
  const std::u16string unpaired(1, char16_t{0xD800});  // no UTF-8 file name can hold it
  EXPECT_TRUE(readCpiCache(unpaired).empty());
  EXPECT_FALSE(writeCpiCache(unpaired, {{2024, 0.05}}, {2025, 3, 1}));
#endif
}

// Freshness depends on the date line alone. A caller that needs rates must therefore check the
// entries as well, because a fresh cache can be empty.
TEST_F(CpiCacheFile, DateLineOnlyIsFreshWithoutEntries) {
  writeRaw("FETCHED=2025-03-01\n");
  EXPECT_TRUE(isCpiCacheFresh(path_, localTime(2025, 3, 2)));
  EXPECT_TRUE(readCpiCache(path_).empty());
}

TEST_F(CpiCacheFile, OnlyTheHeadOfAHugeFileIsRead) {
  std::string text = "FETCHED=2025-03-01\n2024=0.036000\n";
  // Padding with line ends fills the file exactly to the limit, so the 2023 line starts at the
  // first byte that is not read.
  text.resize(kMaxCpiCacheBytes, '\n');
  text += "2023=0.114000\n";
  writeRaw(text);
  const std::vector<CpiEntry> entries = readCpiCache(path_);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].year, 2024);
}

TEST_F(CpiCacheFile, LineCutByTheReadLimitIsNotRead) {
  std::string text = "FETCHED=2025-03-01\n2024=0.036000\n";
  const std::string cut = "2023=0.114000\n";
  // The limit falls after "2023=0.11", which alone would read as a rate of 11 %.
  text.resize(kMaxCpiCacheBytes - 9, '\n');
  text += cut;
  // parseCpiCacheEntries accepts a last line without a line end, so it could not notice the cut by
  // itself. The file reader has to drop the unfinished line when it stops at the limit, or 0.11
  // would replace 0.114.
  writeRaw(text);
  const std::vector<CpiEntry> entries = readCpiCache(path_);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].year, 2024);
}

}  // namespace
