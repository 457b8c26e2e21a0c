// The order of sources of one update with real cache files and a stand-in for the web.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "cache_folder_test_base.h"
#include "cpi/cpi_cache_file.h"
#include "cpi/cpi_freshness.h"
#include "cpi/cpi_source_order.h"

namespace {

// Runs collectCpiTable against a cache file on disk and a callback that stands in for the web, at
// a fixed time. The expected order is a fresh cache with entries, then a web answer that passes
// the checks, then a stale cache, and last a bare built-in label. Each test prepares the cache,
// calls collect and reads the source label, the entries and the number of fetches. Several also
// look at the file afterwards, since only a good fetch may rewrite it.
std::time_t localNoon(int year, int month, int day) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so June 2025 is stored as 125 and 5.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving time applies on that day.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// With a fixed time the cache ages in the tests never change: a cache of 15 May 2025 is 31 days
// old on every run.
const std::time_t kNow = localNoon(2025, 6, 15);

// An answer with one value object per year from the first on.
std::string answerWithYears(int count, int first = 2015) {
  // The loop number is appended to the text "10", so value i is 100.5 + i: the first is 100.5 and
  // the eighth 107.5. Keep count at 10 or less, as an i of 10 would give 1010.5, which the scanner
  // does not take.
  std::string values;
  for (int i = 0; i < count; ++i) {
    if (i > 0) values += ',';
    values += "{\"year\":\"" + std::to_string(first + i) + "\",\"val\":10" + std::to_string(i) +
              ".5,\"attrId\":1}";
  }
  return R"({"links":{"next":"https://example.test/?page=1"},)"
         R"("results":[{"name":"POLSKA","values":[)" +
         values + "]}]}";
}

// A whole answer with status 200.
CpiWebAnswer okAnswer(const std::string& body) { return {kHttpOk, true, body}; }

class CollectCpiTable : public CacheFolderTest {
 protected:
  // Runs the update with a web that gives `answer` and counts its calls.
  CpiTable collect(const std::u16string& path, const CpiWebAnswer& answer, std::time_t now = kNow) {
    return collectCpiTable(
        path,
        [this, answer] {
          ++fetches_;
          return answer;
        },
        now);
  }
  CpiTable collect(const std::u16string& path, const std::string& body) {
    return collect(path, okAnswer(body));
  }
  // A failed ASSERT leaves only this helper and the calling test goes on, so a failed write shows
  // up first here and then in the checks of the test.
  void writeCache(const std::vector<CpiEntry>& entries, CalendarDate fetched) {
    ASSERT_TRUE(writeCpiCache(path_, entries, fetched));
  }

  // Starts at zero for each test, because the framework builds a new fixture object every time.
  int fetches_ = 0;
};

TEST_F(CollectCpiTable, FreshCacheIsUsedWithoutTheWeb) {
  writeCache({{2023, 0.114}, {2024, 0.036}}, {2025, 6, 15});
  const CpiTable table = collect(path_, answerWithYears(8));
  EXPECT_EQ(fetches_, 0);
  EXPECT_TRUE(table.hasData);
  EXPECT_EQ(table.source, u"cache GUS 2024");
  // Two entries go in and two come out: a cache is served as it is, without built-in rows added.
  ASSERT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(table.entries[0].year, 2023);
}

TEST_F(CollectCpiTable, FreshCacheWithoutEntriesLeadsToTheWeb) {
  // Today's date alone does not make a cache usable. Five years, 2015 to 2019, are enough for the
  // web answer to be accepted.
  writeCache({}, {2025, 6, 15});
  const CpiTable table = collect(path_, answerWithYears(5));
  EXPECT_EQ(fetches_, 1);
  EXPECT_EQ(table.source, u"GUS BDL 2019 (online)");
}

TEST_F(CollectCpiTable, WebAnswerIsCompletedSortedAndCachedWithTodaysDate) {
  writeCache({{2019, 0.9}}, {2025, 5, 1});                    // 45 days old
  const CpiTable table = collect(path_, answerWithYears(8));  // 2015–2022
  EXPECT_EQ(fetches_, 1);
  EXPECT_TRUE(table.hasData);
  // The latest year of the answer: 2023–2025 come from the built-in table.
  EXPECT_EQ(table.source, u"GUS BDL 2022 (online)");
  // 2005 to 2025 without a gap: ten built-in years, eight from the web, three built-in again. The
  // index of a row is its year minus 2005, which the checks below use.
  ASSERT_EQ(table.entries.size(), 21u);
  for (std::size_t i = 0; i < table.entries.size(); ++i) {
    EXPECT_EQ(table.entries[i].year, 2005 + static_cast<int>(i));
  }
  EXPECT_NEAR(table.entries[10].rate, 0.005, 1e-12);  // 2015 from the web: 100.5
  EXPECT_NEAR(table.entries[17].rate, 0.075, 1e-12);  // 2022 from the web: 107.5
  EXPECT_DOUBLE_EQ(table.entries[9].rate, 0.0);       // 2014 from the built-in table
  EXPECT_DOUBLE_EQ(table.entries[18].rate, 0.114);    // 2023 from the built-in table

  const std::string cached = readRaw();
  // Searching backwards from position 0 can match only at the start of the file, so this fixes the
  // date line, the order and the six decimals.
  EXPECT_EQ(cached.rfind("FETCHED=2025-06-15\n2005=0.021000\n2006=0.010000\n", 0), 0u);
  EXPECT_NE(cached.find("\n2015=0.005000\n"), std::string::npos);
  // The completed table is stored, not just the eight fetched years; the old 2019 rate of 0.9 is
  // gone with the rest of the old file.
  EXPECT_EQ(readCpiCache(path_).size(), 21u);
  EXPECT_TRUE(isCpiCacheFresh(path_, kNow));
}

TEST_F(CollectCpiTable, FourPairsFailAndTheStaleCacheServes) {
  writeCache({{2023, 0.114}, {2024, 0.036}}, {2025, 5, 15});  // 31 days old
  const std::string before = readRaw();
  // Four years are one fewer than the smallest answer accepted in the tests above.
  const CpiTable table = collect(path_, answerWithYears(4));
  EXPECT_EQ(fetches_, 1);
  EXPECT_TRUE(table.hasData);
  EXPECT_EQ(table.source, u"cache GUS 2024 (przestarzały)");
  EXPECT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(readRaw(), before);  // rewritten only after a good fetch
}

TEST_F(CollectCpiTable, FutureDatedCacheIsStale) {
  // Dated one day after kNow. Such a cache must not count as fresh, or a clock once set wrong
  // could keep the web from being asked for a long time.
  writeCache({{2024, 0.036}}, {2025, 6, 16});
  const CpiTable table = collect(path_, CpiWebAnswer{});
  EXPECT_EQ(fetches_, 1);
  EXPECT_EQ(table.source, u"cache GUS 2024 (przestarzały)");
}

TEST_F(CollectCpiTable, CacheWithoutDateLineStillServesWhenTheWebFails) {
  // Without a date line the age is unknown and the cache counts as stale. The 2100 row is still
  // read and names the label, so the limit on future years applies to web answers and not to the
  // cache.
  std::ofstream(std::filesystem::path(path_)) << "2022=0.144000\n2100=0.01\n";
  const CpiTable table = collect(path_, CpiWebAnswer{502, true, "<html>502</html>"});
  EXPECT_EQ(fetches_, 1);
  EXPECT_EQ(table.source, u"cache GUS 2100 (przestarzały)");
}

TEST_F(CollectCpiTable, NothingAnywhereGivesTheBuiltInLabelWithoutData) {
  const CpiTable table = collect(path_, CpiWebAnswer{});
  EXPECT_EQ(fetches_, 1);
  EXPECT_FALSE(table.hasData);
  // The built-in rows are named by the label but not copied into the table.
  EXPECT_TRUE(table.entries.empty());
  EXPECT_EQ(table.source, u"wbudowana 2025");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_)));
}

TEST_F(CollectCpiTable, NoCachePathStillFetchesAndWritesNothing) {
  const CpiTable table = collect(u"", answerWithYears(5));
  EXPECT_EQ(fetches_, 1);
  EXPECT_EQ(table.source, u"GUS BDL 2019 (online)");
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(CollectCpiTable, UnwritableCacheStillDeliversTheWebFigures) {
  // The parent folder does not exist, so the write fails. The result must not depend on it, and
  // the folder must not be created on the way.
  const std::u16string unwritable = (folder_ / "missing" / "cpi_cache.txt").u16string();
  const CpiTable table = collect(unwritable, answerWithYears(6));
  EXPECT_TRUE(table.hasData);
  EXPECT_EQ(table.source, u"GUS BDL 2020 (online)");
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(CollectCpiTable, WebYearsAfterTheTableNameTheLabel) {
  std::string values;
  for (int year = 2022; year <= 2027; ++year) {
    if (year > 2022) values += ',';
    values += "{\"year\":";
    values += std::to_string(year);
    values += ",\"val\":103.0}";
  }
  // With the clock in February 2027 the year 2027 is no longer in the future and is accepted.
  const CpiTable table = collect(path_, okAnswer("{\"results\":[{\"values\":[" + values + "]}]}"),
                                 localNoon(2027, 2, 1));
  EXPECT_EQ(table.source, u"GUS BDL 2027 (online)");
  // Seventeen built-in years, 2005 to 2021, and the six of the answer.
  EXPECT_EQ(table.entries.size(), 23u);
}

TEST_F(CollectCpiTable, YearsAfterNowAreNotTaken) {
  // 2020–2027 at a time in 2025: 2026 and 2027 cannot have been measured yet.
  const CpiTable table = collect(path_, answerWithYears(8, 2020));
  EXPECT_EQ(table.source, u"GUS BDL 2025 (online)");
  // Fifteen built-in years, 2005 to 2019, and the six that remain of the eight fetched.
  ASSERT_EQ(table.entries.size(), 21u);
  EXPECT_EQ(table.entries.back().year, 2025);
  EXPECT_NEAR(table.entries.back().rate, 0.055, 1e-12);  // from the answer: 105.5
  EXPECT_EQ(readCpiCache(path_).size(), 21u);
}

// One answer that must be turned down, with the name its test gets.
struct RefusedAnswer {
  std::string name;
  CpiWebAnswer answer;
};

// Test names already say which case failed; print only the name.
void PrintTo(const RefusedAnswer& value, std::ostream* out) { *out << value.name; }

// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CollectCpiTableRefuses : public CollectCpiTable,
                               public testing::WithParamInterface<RefusedAnswer> {};

// Each answer holds at least five pairs the scanner takes, yet none is the
// statistics office's whole answer: the stale cache serves and stays as it was.
TEST_P(CollectCpiTableRefuses, AnswerThatIsNotAWholeOkOne) {
  writeCache({{2023, 0.114}, {2024, 0.036}}, {2025, 5, 1});  // 45 days old
  const std::string before = readRaw();
  const CpiTable table = collect(path_, GetParam().answer);
  EXPECT_EQ(fetches_, 1);
  EXPECT_TRUE(table.hasData);
  EXPECT_EQ(table.source, u"cache GUS 2024 (przestarzały)");
  EXPECT_EQ(table.entries.size(), 2u);
  EXPECT_EQ(readRaw(), before);
}

// Apart from the last row the body is one that succeeds with status 200 and a complete transfer,
// so only the status or the completeness can cause the refusal. The last row has both right, but
// its years 2096 to 2100, which the scanner takes, all lie after kNow.
INSTANTIATE_TEST_SUITE_P(
    Answers, CollectCpiTableRefuses,
    testing::Values(RefusedAnswer{"CutShort", {kHttpOk, false, answerWithYears(8)}},
                    RefusedAnswer{"NotFoundWithJson", {404, true, answerWithYears(8)}},
                    RefusedAnswer{"ServerErrorWithJson", {500, true, answerWithYears(8)}},
                    RefusedAnswer{"Redirection", {302, true, answerWithYears(8)}},
                    RefusedAnswer{"NoResponse", {0, false, answerWithYears(8)}},
                    RefusedAnswer{"OnlyYearsOfTheFarFuture", okAnswer(answerWithYears(5, 2096))}),
    [](const testing::TestParamInfo<RefusedAnswer>& test) { return test.param.name; });

}  // namespace
