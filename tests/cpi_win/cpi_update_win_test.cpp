// The inflation update under Wine: roaming cache, local servers by TAVREN_CPI_URL, its thread, posted table.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cpi/cpi_cache_file.h"
#include "cpi/cpi_freshness.h"
#include "cpi/cpi_update.h"
#include "test_server_ports.h"

namespace {

using namespace std::chrono_literals;

// The ports that cpi_test_servers.py wrote for this run.
std::map<std::string, std::string> serverPorts() { return serverPortsOf(TAVREN_CPI_SERVERS); }

// Runs the update against a chosen server and a real cache file. A test picks the server through
// the environment, starts the update for window_, and takes the table from the message posted
// there; running_ tells when the worker has ended. The cache is cleared before and after each
// test, so a test that needs one writes it first.
class CpiUpdateUnderWine : public testing::Test {
 protected:
  void SetUp() override {
    ports_ = serverPorts();
    ASSERT_EQ(ports_.count("answering"), 1u) << "no servers: run through ctest (cpi_servers_start)";
    // A proxy from the environment would carry the requests away from the local servers.
    for (const wchar_t* name : {L"http_proxy", L"https_proxy", L"HTTP_PROXY", L"HTTPS_PROXY"}) {
      SetEnvironmentVariableW(name, nullptr);
    }
    path_ = cpiCachePath();
    // Checked before the clearing below, which builds the names of the files to delete from this
    // path.
    ASSERT_FALSE(path_.empty());
    clearCacheFolder();
    // A message-only window is not shown but can be posted to. Its messages go to the queue of the
    // thread that created it, so the tests must read them on this same thread.
    window_ = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                              nullptr);
    ASSERT_NE(window_, nullptr);
  }

  void TearDown() override {
    // TearDown also runs after SetUp stopped at a failed ASSERT, so the window may not exist yet;
    // the test of a window that is gone sets it to null itself.
    if (window_ != nullptr) DestroyWindow(window_);
    SetEnvironmentVariableW(L"TAVREN_CPI_URL", nullptr);
    clearCacheFolder();
  }

  // The full paths of the temporary files that a cache write left beside the cache.
  std::vector<std::wstring> temporaryFilePaths() const {
    std::vector<std::wstring> paths;
    const std::wstring cache = wide(path_);
    // The search below returns bare file names, so the folder, with its closing backslash, is kept
    // to put in front of them.
    const std::wstring folder = cache.substr(0, cache.rfind(L'\\') + 1);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((cache + L".*.tmp").c_str(), &found);
    // No match is the usual case and gives an empty list; this value is no search handle and must
    // not reach FindClose.
    if (search == INVALID_HANDLE_VALUE) return paths;
    // FindFirstFileW has already filled in the first match, so it is stored before the next one is
    // asked for.
    do {
      paths.push_back(folder + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return paths;
  }

  // The cache and any temporary file beside it.
  void clearCacheFolder() const {
    // The results are ignored: a cache that does not exist is as good as a deleted one.
    DeleteFileW(wide(path_).c_str());
    for (const std::wstring& temporary : temporaryFilePaths()) DeleteFileW(temporary.c_str());
  }

  int temporaryFilesBesideCache() const { return static_cast<int>(temporaryFilePaths().size()); }

  void useSetting(const std::wstring& value) const {
    SetEnvironmentVariableW(L"TAVREN_CPI_URL", value.c_str());
  }
  void useServer(const std::string& name) const {
    // at() throws for a name that the ports file lacks, so a misspelt server fails the test
    // instead of giving an address without a port.
    useSetting(L"http://127.0.0.1:" + wide(ports_.at(name)));
  }

  std::string readRaw() const {
    // Binary mode keeps line ends as they are, so two readings can be compared byte for byte. A
    // missing file reads as empty text.
    std::ifstream in(std::filesystem::path(path_), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  // Pumps this thread's queue until the update's message arrives or the limit passes.
  std::unique_ptr<CpiTable> awaitTable(std::chrono::milliseconds limit = 30s) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      MSG message;
      // The filter takes this one message for this one window and leaves others in the queue.
      if (PeekMessageW(&message, window_, WM_CPI_READY, WM_CPI_READY, PM_REMOVE)) {
        EXPECT_EQ(message.wParam, 0u);
        // The message carries the table in lParam; from here the returned unique_ptr owns it, so a
        // message must be taken once.
        return takeCpiTable(message.lParam);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      // Checked after the peek, so a message that came at the last moment still counts, and before
      // the cast below, which needs a positive number.
      if (left <= 0ms) return nullptr;
      // Sleeps until something is posted, but for 100 ms at most, then peeks again; a wake-up by
      // another message just goes round the loop.
      MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                static_cast<DWORD>(std::min<long long>(left.count(), 100)),
                                QS_POSTMESSAGE);
    }
  }

  // The flag is cleared just after the post; afterwards no second message may come.
  void expectUpdateFinished() const {
    const auto end = std::chrono::steady_clock::now() + 5s;
    // Polls for up to 5 seconds, because the table can be taken before the worker thread gets to
    // clear the flag.
    while (running_->load() && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(running_->load());
    MSG message;
    // Looked at after the flag is cleared: a second message posted before that would be in the
    // queue by now.
    EXPECT_FALSE(PeekMessageW(&message, window_, WM_CPI_READY, WM_CPI_READY, PM_REMOVE));
  }

  // One whole update started as the dialog starts it.
  std::unique_ptr<CpiTable> update(std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline) {
    EXPECT_TRUE(startCpiUpdate(window_, running_, phaseDeadline));
    // The table must be taken before the check for the end, which expects an empty queue and would
    // remove this message as an unwanted second one.
    std::unique_ptr<CpiTable> table = awaitTable();
    expectUpdateFinished();
    return table;
  }

  void writeOldCache() const {
    const CalendarDate fortyDaysAgo = localCpiDate(std::time(nullptr) - 40 * 86400);
    // The given date makes the cache stale while its figures stay usable. A failed ASSERT in this
    // helper leaves the helper, not the calling test.
    ASSERT_TRUE(writeCpiCache(path_, {{2023, 0.114}, {2024, 0.036}}, fortyDaysAgo));
  }

  std::map<std::string, std::string> ports_;
  std::u16string path_;
  HWND window_ = nullptr;
  // The flag a dialog would hold for its update.
  CpiUpdateFlag running_ = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(CpiUpdateUnderWine, CacheLivesInTheRoamingApplicationDataFolder) {
  // rfind with position 0 can match at the start alone, so this asks whether the path begins with
  // the text.
  EXPECT_EQ(path_.rfind(u"C:\\users\\", 0), 0u) << std::string(path_.begin(), path_.end());
  EXPECT_TRUE(endsWith(path_, u"\\AppData\\Roaming\\tavren\\cpi_cache.txt"));
  const std::wstring folder = wide(path_).substr(0, wide(path_).rfind(L'\\'));
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  // The error value has all bits set, the directory bit among them, so it must be ruled out before
  // that bit is tested.
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(CpiUpdateUnderWine, WebAnswerIsPostedAndCachedThenTheFreshCacheServesAlone) {
  useServer("answering");
  const std::unique_ptr<CpiTable> online = update();
  ASSERT_NE(online, nullptr);
  EXPECT_TRUE(online->hasData);
  EXPECT_EQ(online->source, u"GUS BDL 2026 (online)");
  // 2014–2026 from the answer except 2016 (null), 2005–2013 and 2016 from the table.
  ASSERT_EQ(online->entries.size(), 22u);
  // Entry i must be year 2005 + i, which rules out gaps, duplicates and a wrong order, and lets
  // the checks below use an index: entry 17 is 2022.
  for (std::size_t i = 0; i < online->entries.size(); ++i) {
    EXPECT_EQ(online->entries[i].year, 2005 + static_cast<int>(i));
  }
  EXPECT_NEAR(online->entries[17].rate, 0.141, 1e-12);   // 2022: 114.1
  EXPECT_NEAR(online->entries[10].rate, -0.007, 1e-12);  // 2015: 99.3
  EXPECT_DOUBLE_EQ(online->entries[11].rate, -0.006);    // 2016 from the table
  EXPECT_TRUE(isCpiCacheFresh(path_));
  EXPECT_EQ(readCpiCache(path_).size(), 22u);
  EXPECT_EQ(temporaryFilesBesideCache(), 0);

  // With no server to answer, the same 22 entries can come from the cache file just written and
  // from nowhere else.
  useServer("down");
  const std::unique_ptr<CpiTable> cached = update();
  ASSERT_NE(cached, nullptr);
  EXPECT_TRUE(cached->hasData);
  EXPECT_EQ(cached->source, u"cache GUS 2026");
  EXPECT_EQ(cached->entries.size(), 22u);
}

TEST_F(CpiUpdateUnderWine, FreshCacheIsUsedEvenWhenTheServerAnswers) {
  // Written without a date, the cache counts as fresh. Its two entries and the label tell it from
  // the server's answer, which would give 22.
  ASSERT_TRUE(writeCpiCache(path_, {{2023, 0.114}, {2024, 0.036}}));
  useServer("answering");
  const std::unique_ptr<CpiTable> table = update();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->source, u"cache GUS 2024");
  EXPECT_EQ(table->entries.size(), 2u);
}

// Besides the plain failures, answers that hold enough figures for the scanner
// yet are no whole answer with status 200: none is taken, labelled online or cached.
TEST_F(CpiUpdateUnderWine, StaleCacheServesWhenTheServerFailsOrGivesNoWholeAnswer) {
  for (const char* server :
       {"down", "not_found", "reset", "reset_chunked", "cut_chunked", "cut_short", "oversized",
        "not_found_json", "error_json", "far_future"}) {
    // Written anew for each server, so one case cannot pass or fail by what the case before it
    // left behind.
    writeOldCache();
    const std::string before = readRaw();
    useServer(server);
    const std::unique_ptr<CpiTable> table = update();
    ASSERT_NE(table, nullptr) << server;
    EXPECT_TRUE(table->hasData) << server;
    EXPECT_EQ(table->source, u"cache GUS 2024 (przestarzały)") << server;
    EXPECT_EQ(table->entries.size(), 2u) << server;
    // Equal bytes show that a failed answer neither rewrote the cache nor renewed its date.
    EXPECT_EQ(readRaw(), before) << server;
  }
}

TEST_F(CpiUpdateUnderWine, SilentServerIsLeftAtTheDeadlineAndTheStaleCacheServes) {
  writeOldCache();
  useServer("silent");
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(startCpiUpdate(window_, running_, 1000ms));
  // The first update still holds the flag, so the second start is refused and adds no message;
  // expectUpdateFinished relies on that.
  EXPECT_FALSE(startCpiUpdate(window_, running_, 1000ms));  // one update at a time
  const std::unique_ptr<CpiTable> table = awaitTable();
  // Taken before the wait for the flag, so the time spent there is not counted.
  const auto waited = std::chrono::steady_clock::now() - started;
  expectUpdateFinished();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->source, u"cache GUS 2024 (przestarzały)");
  EXPECT_GE(waited, 1000ms);  // the server held the request until the deadline
  EXPECT_LT(waited, 10s);     // and the update's own deadline, not the server, ended it
}

TEST_F(CpiUpdateUnderWine, BuiltInTableWhenThereIsNoCacheAndNoServer) {
  // A port where nothing answers, the web turned off, a port above 65535 and an address without a
  // host must all end the same way.
  for (const std::wstring& setting :
       {L"http://127.0.0.1:" + wide(ports_.at("down")), std::wstring(L"off"),
        std::wstring(L"http://127.0.0.1:99999"), std::wstring(L"http://")}) {
    useSetting(setting);
    const std::unique_ptr<CpiTable> table = update();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->hasData);
    EXPECT_TRUE(table->entries.empty());
    EXPECT_EQ(table->source, u"wbudowana 2025");
    // The built-in table is not saved; otherwise the next update would find it as a cache.
    EXPECT_EQ(GetFileAttributesW(wide(path_).c_str()), INVALID_FILE_ATTRIBUTES);
  }
}

TEST_F(CpiUpdateUnderWine, OffSkipsTheWebEvenWhenAServerAnswers) {
  // Capitals are accepted as well. The "answering" server is running, but the setting does not
  // point to it.
  useSetting(L"OFF");
  const std::unique_ptr<CpiTable> table = update();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->source, u"wbudowana 2025");
}

TEST_F(CpiUpdateUnderWine, WriteReplacesTheCacheAndAFailedOneLeavesIt) {
  ASSERT_TRUE(writeCpiCache(path_, {{2023, 0.114}}, {2025, 1, 2}));
  ASSERT_TRUE(writeCpiCache(path_, {{2024, 0.036}}, {2025, 1, 3}));
  const std::string replaced = readRaw();
  EXPECT_NE(replaced.find("FETCHED=2025-01-03"), std::string::npos);
  // The second write replaces the file and does not merge: the year 2023 from the first one is
  // gone.
  EXPECT_EQ(replaced.find("2023="), std::string::npos);

  // Another process holding the cache open without sharing: the move fails.
  HANDLE held = CreateFileW(wide(path_).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(writeCpiCache(path_, {{2025, 0.05}}, {2025, 1, 4}));
  // Closed before the file is read again, since the handle shares it with nobody.
  CloseHandle(held);
  EXPECT_EQ(readRaw(), replaced);
  EXPECT_EQ(temporaryFilesBesideCache(), 0);
}

TEST_F(CpiUpdateUnderWine, UpdateForAWindowThatIsGoneEndsWithoutAMessage) {
  useSetting(L"off");
  DestroyWindow(window_);
  const HWND gone = window_;
  // Cleared so that TearDown does not destroy the window a second time; the old handle lives on in
  // the local copy.
  window_ = nullptr;
  // Set by hand, because runCpiUpdate is called directly here, on this thread, and not through
  // startCpiUpdate. The flag must be cleared even though the table could not be posted.
  running_->store(true);
  runCpiUpdate(gone, WM_CPI_READY, *running_, 1000ms);
  EXPECT_FALSE(running_->load());
  MSG message;
  // A null window covers all windows of this thread and messages posted to the thread itself.
  EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_CPI_READY, WM_CPI_READY, PM_REMOVE));
}

TEST(TakeCpiTable, NullStaysNull) { EXPECT_EQ(takeCpiTable(0), nullptr); }

}  // namespace
