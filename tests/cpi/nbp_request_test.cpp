// The rates request: its path, its setting, and the plan of ranges against what the cache holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpi/nbp_date.h"
#include "cpi/nbp_request.h"

namespace {

// Gives the ranges as "from/to" texts in their own order, so a mismatch prints readable dates and
// a wrong order of requests fails too.
std::vector<std::string> rangeTexts(const std::vector<DateRange>& ranges) {
  std::vector<std::string> texts;
  for (const DateRange& range : ranges) {
    texts.push_back(isoDateText(range.from) + "/" + isoDateText(range.to));
  }
  return texts;
}

// Publications on the given days; checked through the last one unless told otherwise.
RateTable cachedDays(std::vector<CalendarDate> days, CalendarDate checkedThrough = {}) {
  // One rate does for all days, as these tests compare dates and not rates. A year of 0 means that
  // the second argument was left out; days.back() then needs at least one day in the list.
  RateTable table;
  for (const CalendarDate& day : days) table.days.push_back({day, 4.3});
  table.checkedThrough = checkedThrough.year != 0 ? checkedThrough : days.back();
  return table;
}

// Passed in as the last day that may be asked for, so the expected ranges do not move with the
// clock.
const CalendarDate kYesterday{2025, 1, 14};

TEST(NbpRequestPath, NamesTheCodeInLowerCaseAndTheDaysInIsoForm) {
  EXPECT_EQ(nbpRequestPath(u"EUR", {{2024, 1, 2}, {2024, 4, 3}}),
            u"/api/exchangerates/rates/a/eur/2024-01-02/2024-04-03/?format=json");
}

TEST(NbpEndpoint, DefaultsToTheNbpHostAndReadsTheSettingAsTheInflationOne) {
  const CpiEndpoint unset = nbpEndpointFromSetting(u"");
  EXPECT_TRUE(unset.enabled);
  EXPECT_TRUE(unset.secure);
  EXPECT_EQ(unset.host, u"api.nbp.pl");
  EXPECT_EQ(unset.port, 443);
  const CpiEndpoint mirror = nbpEndpointFromSetting(u"http://127.0.0.1:8080/");
  EXPECT_FALSE(mirror.secure);
  EXPECT_EQ(mirror.host, u"127.0.0.1");
  EXPECT_EQ(mirror.port, 8080);
  // An unsupported scheme disables the endpoint just as "off" does, instead of falling back to the
  // default host.
  EXPECT_FALSE(nbpEndpointFromSetting(u"off").enabled);
  EXPECT_FALSE(nbpEndpointFromSetting(u"ftp://api.nbp.pl").enabled);
  // The inflation setting keeps its own default.
  EXPECT_EQ(cpiEndpointFromSetting(u"").host, kDefaultCpiHost);
}

TEST(PlanNbpRequests, ThreeYearsWithNothingCachedComeIn93DayRangesUpToYesterday) {
  // 2022-01-10 less ten days is 2021-12-31. Both ends count: 1 + 31 + 28 + 31 + 2 days make 93 up
  // to 2022-04-02, and the next range starts the day after. The last one is cut at yesterday,
  // although the account ends on 2024-12-20.
  const std::vector<std::string> expected = {
      "2021-12-31/2022-04-02", "2022-04-03/2022-07-04", "2022-07-05/2022-10-05",
      "2022-10-06/2023-01-06", "2023-01-07/2023-04-09", "2023-04-10/2023-07-11",
      "2023-07-12/2023-10-12", "2023-10-13/2024-01-13", "2024-01-14/2024-04-15",
      "2024-04-16/2024-07-17", "2024-07-18/2024-10-18", "2024-10-19/2025-01-14",
  };
  // Ten days before the first amount, so that its rate is among the answers.
  EXPECT_EQ(rangeTexts(planNbpRequests({}, {{2022, 1, 10}, {2024, 12, 20}}, kYesterday)), expected);
  // Table A's first day is the earliest asked for.
  const std::vector<DateRange> fromTheStart =
      planNbpRequests({}, {{2001, 6, 1}, {2002, 1, 20}}, kYesterday);
  // front() needs a range, so the test stops here on an empty plan. Ten days before 2001-06-01
  // would be 2001-05-22, which is raised to 2002-01-02.
  ASSERT_FALSE(fromTheStart.empty());
  EXPECT_EQ(rangeTexts({fromTheStart.front()}).front(), "2002-01-02/2002-04-04");
}

struct PlanCase {
  const char* what;
  RateTable cached;
  DateRange account;
  std::vector<std::string> expected;
};

TEST(PlanNbpRequests, AsksOnlyForWhatTheCacheLacks) {
  // Checked two days past the last publication, so new requests start on 2024-01-01 and not on
  // 2023-12-30.
  const RateTable twoYears =
      cachedDays({{2022, 1, 3}, {2022, 6, 1}, {2023, 12, 29}}, {2023, 12, 31});
  // A rate comes from a day before the amount: one on 2022-01-03, the first cached day, still
  // needs 2021-12-24 to 2022-01-02, while one on 2022-01-04 needs nothing earlier. For 2021-06-01
  // the plan goes back to 2021-05-22: two ranges of 93 days end on 2021-11-23 and the 40 days left
  // adjoin the cache. They are listed latest first, so each touches days already covered.
  const PlanCase cases[] = {
      {"the cache covers the dates", twoYears, {{2022, 1, 10}, {2024, 1, 1}}, {}},
      {"a gap inside the cache is final",
       cachedDays({{2022, 1, 3}, {2023, 12, 29}}),
       {{2022, 1, 10}, {2023, 12, 30}},
       {}},
      {"after the checked days, up to yesterday",
       twoYears,
       {{2022, 1, 10}, {2024, 3, 1}},
       {"2024-01-01/2024-04-02", "2024-04-03/2024-07-04", "2024-07-05/2024-10-05",
        "2024-10-06/2025-01-06", "2025-01-07/2025-01-14"}},
      {"before the first cached day, the latest range first",
       twoYears,
       {{2021, 6, 1}, {2023, 6, 1}},
       {"2021-11-24/2022-01-02", "2021-08-23/2021-11-23", "2021-05-22/2021-08-22"}},
      {"a first amount with a cached publication before it needs nothing earlier",
       twoYears,
       {{2022, 1, 4}, {2022, 2, 1}},
       {}},
      {"the first amount on the first cached day needs the days before",
       twoYears,
       {{2022, 1, 3}, {2022, 2, 1}},
       {"2021-12-24/2022-01-02"}},
      {"never before table A",
       cachedDays({{2002, 1, 2}, {2002, 3, 1}}, kYesterday),
       {{2001, 6, 1}, {2002, 1, 20}},
       {}},
      {"nothing at all before table A", {}, {{2001, 6, 1}, {2002, 1, 2}}, {}},
      {"amounts after yesterday need yesterday's days at most",
       cachedDays({{2025, 1, 10}}),
       {{2025, 1, 13}, {2025, 2, 1}},
       {"2025-01-11/2025-01-14"}},
      {"today's amount needs yesterday",
       cachedDays({{2025, 1, 13}}, {2025, 1, 14}),
       {{2025, 1, 15}, {2025, 1, 15}},
       {}},
  };
  for (const PlanCase& c : cases) {
    EXPECT_EQ(rangeTexts(planNbpRequests(c.cached, c.account, kYesterday)), c.expected) << c.what;
  }
}

}  // namespace
