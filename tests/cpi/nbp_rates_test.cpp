// One account's rates: the cache completed range by range from a stand-in for the NBP, and every
// failure kept out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cache_folder_test_base.h"
#include "cpi/nbp_cache.h"
#include "cpi/nbp_date.h"
#include "cpi/nbp_rates.h"

namespace {

// Answers as the NBP does: the business days of the range (Monday to Friday
// but the holidays below), 400 for a range longer than 93 days, 404 for one
// without a business day. Each day's rate is its own, so a rate taken from
// the wrong day shows.
class StandInNbp {
 public:
  // In order of arrival. Its size right after an insertion is the number of the current request,
  // which is the key looked up in the map of replaced answers.
  std::vector<std::string> requests;
  // The answer to request number n (from 1) instead of the true one.
  std::map<std::size_t, CpiWebAnswer> replaced;

  // Gives 4.0000 to 4.0999 in steps of 0.0001, so dates less than 1000 days apart have different
  // rates. With four decimals, nothing is lost in the six that std::to_string writes.
  static double rateOf(CalendarDate day) {
    return 4 + (julianDay(day.year, day.month, day.day) % 1000) / 10000.0;
  }

  static bool isBusinessDay(CalendarDate day) {
    // A Julian day number divides by 7 without remainder on a Monday, so adding 1 moves the 0 to
    // Sunday and the 6 to Saturday. Wednesday 15 January 2025 gives 3.
    const std::int32_t weekday = (julianDay(day.year, day.month, day.day) + 1) % 7;  // 0 Sunday
    // Only these four days are holidays here, and the dates expected in the tests follow from
    // that. Other public holidays on a weekday have a rate.
    const bool holiday = (day.month == 1 && day.day == 1) || (day.month == 5 && day.day == 1) ||
                         (day.month == 12 && (day.day == 25 || day.day == 26));
    return weekday != 0 && weekday != 6 && !holiday;
  }

  CpiWebAnswer answer(const std::u16string& path) {
    const std::string ascii(path.begin(), path.end());
    // Recorded before the lookup, so that the first request has the number 1. Requests answered
    // with a replacement are counted too.
    requests.push_back(ascii);
    if (const auto found = replaced.find(requests.size()); found != replaced.end()) {
      return found->second;
    }
    const std::string prefix = "/api/exchangerates/rates/a/eur/";
    const std::optional<CalendarDate> from = readIsoDate(ascii.substr(prefix.size(), 10));
    // The path goes on after the prefix with a date of 10 characters, a slash and the second date,
    // which therefore starts 11 characters after the first.
    const std::optional<CalendarDate> to = readIsoDate(ascii.substr(prefix.size() + 11, 10));
    if (ascii.rfind(prefix, 0) != 0 || !from || !to) return {400, true, "400 BadRequest"};
    // Both ends count, hence the 1 added: 31 December 2021 to 2 April 2022 is 1 + 31 + 28 + 31 + 2
    // = 93 days, just within the limit.
    const std::int32_t days =
        julianDay(to->year, to->month, to->day) - julianDay(from->year, from->month, from->day) + 1;
    if (days < 1 || days > 93) return {400, true, "400 BadRequest - Przekroczony limit"};
    std::string rates;
    // Runs as long as the last day is not before the current one, so the last day is included and
    // a range of one day is visited once.
    for (CalendarDate day = *from; !isBefore(*to, day); day = addDays(day, 1)) {
      if (!isBusinessDay(day)) continue;
      if (!rates.empty()) rates += ',';
      rates += R"({"no":"1/A/NBP","effectiveDate":")" + isoDateText(day) + R"(","mid":)" +
               std::to_string(rateOf(day)) + "}";
    }
    if (rates.empty()) return {404, true, "404 NotFound - Not Found - Brak danych"};
    return {kHttpOk, true,
            R"({"table":"A","currency":"euro","code":"EUR","rates":[)" + rates + "]}"};
  }
};

const CalendarDate kToday{2025, 1, 15};  // a Wednesday
// The first request starts ten days before the first day, at 31 December 2021. The requests go on
// past the last day up to the day before today.
const DateRange kThreeYears{{2022, 1, 10}, {2024, 12, 20}};

class CollectNbpRates : public CacheFolderTest {
 protected:
  NbpRates collect(DateRange account, CalendarDate today = kToday, std::u16string code = u"EUR") {
    // Makes every call count its requests from 1, which the numbers in the map of replaced answers
    // rely on. The replacements themselves stay until a test changes them.
    nbp_.requests.clear();
    return collectNbpRates(
        code, account, path_, [this](const std::u16string& path) { return nbp_.answer(path); },
        today);
  }

  // The file's bytes as they are, or an empty string if there is no file.
  std::string cacheText() const {
    std::ifstream in(std::filesystem::path(path_), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  StandInNbp nbp_;
};

std::string request(const char* from, const char* to) {
  return std::string("/api/exchangerates/rates/a/eur/") + from + "/" + to + "/?format=json";
}

TEST_F(CollectNbpRates, ThreeYearsComeIn93DayRangesAndASecondStartAsksForNothing) {
  const NbpRates online = collect(kThreeYears);
  const std::vector<std::string> expected = {
      request("2021-12-31", "2022-04-02"), request("2022-04-03", "2022-07-04"),
      request("2022-07-05", "2022-10-05"), request("2022-10-06", "2023-01-06"),
      request("2023-01-07", "2023-04-09"), request("2023-04-10", "2023-07-11"),
      request("2023-07-12", "2023-10-12"), request("2023-10-13", "2024-01-13"),
      request("2024-01-14", "2024-04-15"), request("2024-04-16", "2024-07-17"),
      request("2024-07-18", "2024-10-18"), request("2024-10-19", "2025-01-14"),
  };
  // Each range starts the day after the one before it ends, so no day is asked for twice or left
  // out. The first eleven have 93 days and the last has the remaining 88.
  EXPECT_EQ(nbp_.requests, expected);
  EXPECT_EQ(online.state, NbpRatesState::Online);
  EXPECT_EQ(online.code, u"EUR");
  ASSERT_FALSE(online.table.days.empty());
  EXPECT_EQ(isoDateText(online.table.days.front().date), "2021-12-31");
  EXPECT_EQ(isoDateText(online.table.days.back().date), "2025-01-14");
  EXPECT_EQ(isoDateText(online.table.checkedThrough), "2025-01-14");
  // Monday 10 January 2022 converts at Friday's rate.
  EXPECT_EQ(midRateBefore(online.table, {2022, 1, 10}), StandInNbp::rateOf({2022, 1, 7}));
  // Thursday 2 May 2024, the day after the holiday, at Tuesday's.
  EXPECT_EQ(midRateBefore(online.table, {2024, 5, 2}), StandInNbp::rateOf({2024, 4, 30}));
  const std::string written = cacheText();
  // rfind with position 0 only looks at the start of the text, so this checks how the file begins.
  EXPECT_EQ(written.rfind("CHECKED=2025-01-14\n2021-12-31=", 0), 0u);

  const NbpRates again = collect(kThreeYears);
  EXPECT_TRUE(nbp_.requests.empty());
  EXPECT_EQ(again.state, NbpRatesState::FromCache);
  EXPECT_EQ(again.table.days.size(), online.table.days.size());
  EXPECT_EQ(cacheText(), written);

  // A day later only the new day is asked for.
  const NbpRates nextDay = collect({{2022, 1, 10}, {2025, 1, 16}}, {2025, 1, 16});
  EXPECT_EQ(nbp_.requests, std::vector<std::string>{request("2025-01-15", "2025-01-15")});
  EXPECT_EQ(nextDay.state, NbpRatesState::Online);
  // Wednesday 15 January is a business day, so the single request adds exactly one rate to those
  // from the cache.
  EXPECT_EQ(nextDay.table.days.size(), online.table.days.size() + 1);
}

TEST_F(CollectNbpRates, ARangeAnswered404HasNoRatesAndCountsAsAsked) {
  // Checked up to Friday 10 January; on Monday the weekend is asked for.
  RateTable cached;
  cached.days = {{{2025, 1, 9}, 4.27}, {{2025, 1, 10}, 4.28}};
  cached.checkedThrough = {2025, 1, 10};
  ASSERT_TRUE(writeNbpCache(path_, cached));
  const NbpRates rates = collect({{2025, 1, 10}, {2025, 1, 13}}, {2025, 1, 13});
  EXPECT_EQ(nbp_.requests, std::vector<std::string>{request("2025-01-11", "2025-01-12")});
  EXPECT_EQ(rates.state, NbpRatesState::Online);
  EXPECT_EQ(rates.table.days.size(), 2u);
  // The 404 adds no rate but still moves the checked day to Sunday. Otherwise the same weekend
  // would be asked for at each start, which the second call below rules out.
  EXPECT_EQ(isoDateText(rates.table.checkedThrough), "2025-01-12");
  EXPECT_EQ(midRateBefore(rates.table, {2025, 1, 13}), 4.28);
  EXPECT_EQ(cacheText().rfind("CHECKED=2025-01-12\n", 0), 0u);
  collect({{2025, 1, 10}, {2025, 1, 13}}, {2025, 1, 13});
  EXPECT_TRUE(nbp_.requests.empty());
}

struct Failure {
  const char* what;
  CpiWebAnswer answer;
};

// The third range fails: the first two join, the third and later are not asked
// for, and the next start asks again from the third on.
TEST_F(CollectNbpRates, AFailedRangeEndsTheRequestsAndKeepsWhatCameBefore) {
  const std::string cut = R"({"table":"A","currency":"euro","code":"EUR","rates":[{"no":"1")";
  // The date lies in the third range, so the rate is the only thing wrong with this answer.
  const std::string absurd =
      R"({"table":"A","currency":"euro","code":"EUR","rates":[{"effectiveDate":"2022-07-05","mid":4316.5}]})";
  // The flag after the status tells whether the body arrived whole. It matters for the 404 as
  // well: one that was cut short must not count as a range without rates.
  const Failure cases[] = {
      {"a 400", {400, true, "400 BadRequest - Przekroczony limit"}},
      {"a 500", {500, true, ""}},
      {"no response", {0, false, ""}},
      {"a body cut by the connection", {kHttpOk, false, absurd.substr(0, 40)}},
      {"a whole body that is cut JSON", {kHttpOk, true, cut}},
      {"an absurd rate", {kHttpOk, true, absurd}},
      {"a 404 cut short", {404, false, "404 Not"}},
  };
  for (const Failure& c : cases) {
    // Removes what the previous case stored. With a filled cache the requests would start
    // elsewhere, and the third would no longer be the range from 5 July 2022.
    std::filesystem::remove(std::filesystem::path(path_));
    nbp_.replaced = {{3, c.answer}};
    const NbpRates rates = collect(kThreeYears);
    EXPECT_EQ(nbp_.requests.size(), 3u) << c.what;
    // Two ranges did arrive in this very call, yet the state is not Online because the table could
    // not be completed up to yesterday.
    EXPECT_EQ(rates.state, NbpRatesState::FromCache) << c.what;
    EXPECT_EQ(isoDateText(rates.table.checkedThrough), "2022-07-04") << c.what;
    EXPECT_EQ(isoDateText(rates.table.days.back().date), "2022-07-04") << c.what;
    EXPECT_EQ(cacheText().rfind("CHECKED=2022-07-04\n", 0), 0u) << c.what;
    // No amount after the checked days has a rate, though one lies within ten days.
    EXPECT_EQ(midRateBefore(rates.table, {2022, 7, 6}), std::nullopt) << c.what;

    nbp_.replaced.clear();
    const NbpRates later = collect(kThreeYears);
    ASSERT_FALSE(nbp_.requests.empty()) << c.what;
    // The first two ranges come from the cache now, so the new requests begin the day after its
    // checked day, 4 July 2022.
    EXPECT_EQ(nbp_.requests.front(), request("2022-07-05", "2022-10-05")) << c.what;
    EXPECT_EQ(later.state, NbpRatesState::Online) << c.what;
  }
}

TEST_F(CollectNbpRates, NoRatesAtAllWhenTheFirstRangeFailsAndNothingIsCached) {
  nbp_.replaced = {{1, CpiWebAnswer{}}};
  const NbpRates rates = collect(kThreeYears);
  EXPECT_EQ(nbp_.requests.size(), 1u);
  EXPECT_EQ(rates.state, NbpRatesState::Offline);
  EXPECT_TRUE(rates.table.days.empty());
  // With nothing to keep, no file may be written.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_)));
}

TEST_F(CollectNbpRates, AGapInTheCacheIsNotAskedForAndItsAmountsHaveNoRate) {
  RateTable cached;
  cached.days = {{{2024, 1, 2}, 4.35}, {{2024, 1, 3}, 4.36}, {{2024, 3, 1}, 4.31}};
  // Yesterday as seen from kToday, so nothing is left to ask for at the end of the table.
  cached.checkedThrough = {2025, 1, 14};
  ASSERT_TRUE(writeNbpCache(path_, cached));
  const NbpRates rates = collect({{2024, 1, 4}, {2024, 12, 31}});
  EXPECT_TRUE(nbp_.requests.empty());
  EXPECT_EQ(rates.state, NbpRatesState::FromCache);
  EXPECT_EQ(midRateBefore(rates.table, {2024, 1, 4}), 4.36);
  // The latest earlier rate is that of 3 January, 29 days back and too old to be used. For 4 March
  // the rate of 1 March is near enough.
  EXPECT_EQ(midRateBefore(rates.table, {2024, 2, 1}), std::nullopt);
  EXPECT_EQ(midRateBefore(rates.table, {2024, 3, 4}), 4.31);
}

TEST_F(CollectNbpRates, AnEarlierAccountFillsTheDaysBeforeTheCacheLatestFirst) {
  // Fills the cache through its own requests, which the next call to collect() clears from the
  // list.
  collect({{2024, 1, 10}, {2024, 2, 1}});
  const NbpRates rates = collect({{2023, 9, 1}, {2024, 2, 1}});
  // The cache starts on 2 January 2024 (1 January is a holiday).
  EXPECT_EQ(nbp_.requests, (std::vector<std::string>{request("2023-11-23", "2024-01-01"),
                                                     request("2023-08-22", "2023-11-22")}));
  EXPECT_EQ(rates.state, NbpRatesState::Online);
  EXPECT_EQ(midRateBefore(rates.table, {2023, 9, 1}), StandInNbp::rateOf({2023, 8, 31}));
}

TEST_F(CollectNbpRates, AHostileCacheIsReplacedByTheAnswers) {
  std::ofstream(std::filesystem::path(path_), std::ios::binary)
      << "CHECKED=2025-01-14\n2022-01-03=4.6\n2022-01-04=garbage\n";
  const NbpRates rates = collect(kThreeYears);
  EXPECT_EQ(nbp_.requests.size(), 12u);
  EXPECT_EQ(rates.state, NbpRatesState::Online);
  EXPECT_EQ(midRateBefore(rates.table, {2022, 1, 4}), StandInNbp::rateOf({2022, 1, 3}));
}

TEST_F(CollectNbpRates, ACurrencyOutsideTableAAsksForNothing) {
  // The request list is empty here, so the state is Offline without any attempt to reach the
  // service.
  const NbpRates rates = collect(kThreeYears, kToday, u"AED");
  EXPECT_TRUE(nbp_.requests.empty());
  EXPECT_EQ(rates.state, NbpRatesState::Offline);
  EXPECT_TRUE(rates.table.days.empty());
}

TEST_F(CollectNbpRates, WithoutACachePathTheAnswersServeAlone) {
  // Clears only the file's path. The folder is kept in a member of its own, so the clean-up after
  // the test still finds it.
  path_.clear();
  const NbpRates rates = collect({{2024, 12, 2}, {2024, 12, 20}});
  // From 22 November 2024, ten days before the account's first day, to 14 January 2025 is 54 days,
  // which fit in one range.
  EXPECT_EQ(nbp_.requests.size(), 1u);
  EXPECT_EQ(rates.state, NbpRatesState::Online);
  EXPECT_FALSE(rates.table.days.empty());
}

}  // namespace
