// The rates worker under Wine: the cache beside the inflation cache, local NBP-form servers by
// TAVREN_NBP_URL, WinHTTP.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cpi/cpi_freshness.h"
#include "cpi/nbp_cache.h"
#include "cpi/nbp_date.h"
#include "cpi/nbp_request.h"
#include "cpi/nbp_update.h"
#include "test_server_ports.h"

namespace {

using namespace std::chrono_literals;

const std::string kServers = TAVREN_CPI_SERVERS;
// The log lies in the folder of the ports file. It is built from kServers, which must therefore
// stay defined above it.
const std::string kRequestLog = kServers.substr(0, kServers.rfind('/') + 1) + "nbp-requests.txt";

// The ports that cpi_test_servers.py wrote for this run.
std::map<std::string, std::string> serverPorts() { return serverPortsOf(kServers); }

// The server's rate of a day, as cpi_test_servers.py computes it.
double serverRate(CalendarDate day) {
  // A remainder of 587 gives 4.0587. Neighbouring days get different rates, so an expected rate
  // also shows which day it was taken from.
  return 4 + (julianDay(day.year, day.month, day.day) % 1000) / 10000.0;
}

// The path in the form in which the server logs it, so that expected and logged requests compare
// as plain text.
std::string request(const char* from, const char* to) {
  return std::string("/api/exchangerates/rates/a/eur/") + from + "/" + to + "/?format=json";
}

// Fixed, so that yesterday, the last day asked for, is 2025-01-14 in the tests that use it.
const CalendarDate kToday{2025, 1, 15};
const DateRange kThreeYears{{2022, 1, 10}, {2024, 12, 20}};

// Runs the rates worker with a real cache file and a local server. Tests call useServer, then
// collect, then takeRequests: the log shows what was asked, the result shows what came of it.
// Cache and log are removed before and after each test, so requests or rates of one test do not
// show up in another.
class NbpUpdateUnderWine : public testing::Test {
 protected:
  void SetUp() override {
    ports_ = serverPorts();
    ASSERT_EQ(ports_.count("nbp"), 1u) << "no servers: run through ctest (cpi_servers_start)";
    for (const wchar_t* name : {L"http_proxy", L"https_proxy", L"HTTP_PROXY", L"HTTPS_PROXY"}) {
      SetEnvironmentVariableW(name, nullptr);
    }
    path_ = nbpCachePath(u"EUR");
    ASSERT_FALSE(path_.empty());
    // Removing a file that does not exist is no error, so a first run needs no special case.
    std::filesystem::remove(std::filesystem::path(path_));
    std::filesystem::remove(kRequestLog);
  }

  void TearDown() override {
    SetEnvironmentVariableW(L"TAVREN_NBP_URL", nullptr);
    std::filesystem::remove(std::filesystem::path(path_));
    std::filesystem::remove(kRequestLog);
  }

  void useServer(const std::string& name) const {
    const std::wstring value = L"http://127.0.0.1:" + wide(ports_.at(name));
    SetEnvironmentVariableW(L"TAVREN_NBP_URL", value.c_str());
  }

  // The worker's core with the real cache file and WinHTTP, on a fixed day.
  NbpRates collect(DateRange account, CalendarDate today = kToday) const {
    // Read on each call, so a test can switch servers between two collects.
    const CpiEndpoint endpoint = webEndpointFromEnvironment(kNbpSettingName, kDefaultNbpHost);
    return collectNbpRates(
        u"EUR", account, path_,
        [&endpoint](const std::u16string& path) {
          return fetchWebAnswer(endpoint, path, kCpiPhaseDeadline);
        },
        today);
  }

  // The paths the nbp server was asked for since the last call, and a fresh log.
  std::vector<std::string> takeRequests() const {
    std::vector<std::string> paths;
    // A log that does not exist gives an empty list, which is how the tests see that nothing was
    // asked.
    std::ifstream in(kRequestLog);
    std::string line;
    while (std::getline(in, line)) paths.push_back(line);
    // Windows does not remove a file that is still open in this way, so the stream is closed
    // first.
    in.close();
    std::filesystem::remove(kRequestLog);
    return paths;
  }

  bool cacheExists() const { return std::filesystem::exists(std::filesystem::path(path_)); }

  std::map<std::string, std::string> ports_;
  std::u16string path_;
};

TEST_F(NbpUpdateUnderWine, CacheLivesBesideTheInflationCache) {
  EXPECT_EQ(path_.rfind(u"C:\\users\\", 0), 0u);
  EXPECT_TRUE(endsWith(path_, u"\\AppData\\Roaming\\tavren\\nbp-EUR.txt"));
  // A code without a cache of its own gets an empty path, and so does text with path parts, which
  // would otherwise lead out of the folder.
  EXPECT_TRUE(nbpCachePath(u"AED").empty());
  EXPECT_TRUE(nbpCachePath(u"..\\EUR").empty());
}

TEST_F(NbpUpdateUnderWine, ThreeYearsAreFetchedIn93DayRangesAndASecondStartFetchesNothing) {
  useServer("nbp");
  const NbpRates online = collect(kThreeYears);
  const std::vector<std::string> expected = {
      request("2021-12-31", "2022-04-02"), request("2022-04-03", "2022-07-04"),
      request("2022-07-05", "2022-10-05"), request("2022-10-06", "2023-01-06"),
      request("2023-01-07", "2023-04-09"), request("2023-04-10", "2023-07-11"),
      request("2023-07-12", "2023-10-12"), request("2023-10-13", "2024-01-13"),
      request("2024-01-14", "2024-04-15"), request("2024-04-16", "2024-07-17"),
      request("2024-07-18", "2024-10-18"), request("2024-10-19", "2025-01-14"),
  };
  // Compares the order as well as the paths: with an empty cache the oldest range is asked for
  // first.
  EXPECT_EQ(takeRequests(), expected);
  EXPECT_EQ(online.state, NbpRatesState::Online);
  EXPECT_EQ(isoDateText(online.table.checkedThrough), "2025-01-14");
  // A Monday at Friday's rate; the day after the holiday at the day before it.
  EXPECT_EQ(midRateBefore(online.table, {2022, 1, 10}), serverRate({2022, 1, 7}));
  // 1 May has no publication, so 2 May takes the rate of 30 April. The comparison is exact: the
  // rate must come through the answer's text unchanged.
  EXPECT_EQ(midRateBefore(online.table, {2024, 5, 2}), serverRate({2024, 4, 30}));
  // Read back from the file, to show that what was fetched was also stored.
  EXPECT_EQ(readNbpCache(path_, kToday).days.size(), online.table.days.size());

  // The first run checked the days through yesterday, so the same dates on the same day leave
  // nothing to ask for.
  const NbpRates cached = collect(kThreeYears);
  EXPECT_TRUE(takeRequests().empty());
  EXPECT_EQ(cached.state, NbpRatesState::FromCache);
  EXPECT_EQ(cached.table.days.size(), online.table.days.size());
}

TEST_F(NbpUpdateUnderWine, AWeekendAnswered404CountsAsAskedWithoutRates) {
  RateTable friday;
  friday.days = {{{2025, 1, 10}, 4.28}};
  // The cache ends on a Friday and today is the Monday after, so what is missing is exactly
  // Saturday and Sunday.
  friday.checkedThrough = {2025, 1, 10};
  ASSERT_TRUE(writeNbpCache(path_, friday));
  useServer("nbp");
  const NbpRates rates = collect({{2025, 1, 13}, {2025, 1, 13}}, {2025, 1, 13});
  EXPECT_EQ(takeRequests(), std::vector<std::string>{request("2025-01-11", "2025-01-12")});
  EXPECT_EQ(rates.state, NbpRatesState::Online);
  // The weekend counts as checked although it brought no rate, so it need not be asked for again;
  // Monday's amount still takes Friday's 4.28.
  EXPECT_EQ(isoDateText(rates.table.checkedThrough), "2025-01-12");
  EXPECT_EQ(midRateBefore(rates.table, {2025, 1, 13}), 4.28);
}

TEST_F(NbpUpdateUnderWine, A400ACutAnswerAnAbsurdRateOrNoServerGiveNoRates) {
  for (const char* server : {"nbp_bad_request", "nbp_cut", "nbp_absurd", "down"}) {
    useServer(server);
    const NbpRates rates = collect(kThreeYears);
    EXPECT_EQ(rates.state, NbpRatesState::Offline) << server;
    EXPECT_TRUE(rates.table.days.empty()) << server;
    // A failed run must not leave a file, which would also give the next server in the loop a
    // cache to start from.
    EXPECT_FALSE(cacheExists()) << server;
  }
}

TEST_F(NbpUpdateUnderWine, TheCacheServesWhenTheServerFails) {
  useServer("nbp");
  // Fills the cache as if today were 2024-12-21, so it is checked through 2024-12-20.
  collect({{2024, 12, 2}, {2024, 12, 20}}, {2024, 12, 21});
  takeRequests();
  useServer("nbp_cut");
  const NbpRates rates = collect({{2024, 12, 2}, {2025, 1, 10}});
  EXPECT_EQ(rates.state, NbpRatesState::FromCache);
  // The cut answer moves nothing forward: the days after 2024-12-20 stay unchecked and can be
  // asked for again.
  EXPECT_EQ(isoDateText(rates.table.checkedThrough), "2024-12-20");
  EXPECT_EQ(midRateBefore(rates.table, {2024, 12, 20}), serverRate({2024, 12, 19}));
  // A date beyond the checked days gets no rate, instead of the last one from December.
  EXPECT_EQ(midRateBefore(rates.table, {2025, 1, 10}), std::nullopt);
}

TEST_F(NbpUpdateUnderWine, AGapInTheCacheIsNotFetched) {
  RateTable gap;
  gap.days = {{{2024, 1, 2}, 4.35}, {{2024, 3, 1}, 4.31}};
  // Checked through yesterday, so the two months between the publications count as asked for, not
  // as missing.
  gap.checkedThrough = {2025, 1, 14};
  ASSERT_TRUE(writeNbpCache(path_, gap));
  useServer("nbp");
  const NbpRates rates = collect({{2024, 1, 3}, {2024, 12, 31}});
  EXPECT_TRUE(takeRequests().empty());
  EXPECT_EQ(rates.state, NbpRatesState::FromCache);
  // The last publication before this date is 30 days old, and so old a rate is not used.
  EXPECT_EQ(midRateBefore(rates.table, {2024, 2, 1}), std::nullopt);
}

// The worker as the window will start it: today's date, TAVREN_NBP_URL.
TEST_F(NbpUpdateUnderWine, TheWorkerAsksUpToYesterdayAndOffAsksForNothing) {
  const CalendarDate today = localCpiDate(std::time(nullptr));
  // Short enough that the days asked for fit in one range of 93.
  const DateRange lastWeek{addDays(today, -7), today};
  SetEnvironmentVariableW(L"TAVREN_NBP_URL", L"off");
  const NbpRates off = loadNbpRates(u"EUR", lastWeek);
  EXPECT_EQ(off.state, NbpRatesState::Offline);
  // With the web off and no cache there are no rates, and no empty cache file is written either.
  EXPECT_FALSE(cacheExists());

  useServer("nbp");
  const NbpRates online = loadNbpRates(u"EUR", lastWeek);
  const std::vector<std::string> requests = takeRequests();
  ASSERT_EQ(requests.size(), 1u);
  // The range starts 17 days back, 7 for the week and 10 for the days before its first amount, and
  // ends yesterday.
  EXPECT_EQ(requests[0], request(isoDateText(addDays(today, -17)).c_str(),
                                 isoDateText(addDays(today, -1)).c_str()));
  EXPECT_EQ(online.state, NbpRatesState::Online);
  EXPECT_TRUE(cacheExists());
}

}  // namespace
