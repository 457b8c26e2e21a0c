// An account in euro's "Podatek PL" tab in PLN at the rates of a local server in the NBP's form,
// and a year without rates when the server fails after the cache.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cpi/nbp_cache.h"
#include "cpi/nbp_update.h"
#include "cpi_win/test_server_ports.h"
#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "analysis/report.h"
#include "ui/decisions/portfolio_value.h"
#include "ui/decisions/tab_pages.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/main_dialog.h"
#include "ui/list_views/window_text.h"
#include "ui/workers/background_rates.h"
#include "ui/workers/background_set_rates.h"

namespace {

using Cells = std::vector<std::u16string>;

// A trade closed on Monday 4 March 2024 (100 EUR net), one closed on
// 2 January 2025, the day after a holiday (-20 EUR), and a deposit on
// 1 February 2024, which no tax reads.
std::string writeEuroTrades(double deposit = 5000, const std::string& name = "euro-trades.xlsx") {
  constexpr double k2024_02_01 = 45323;
  constexpr double k2024_03_04 = 45355;
  constexpr double k2025_01_02 = 45659;
  const TestSheet closed{
      "CLOSED POSITION HISTORY",
      {{sharedCell("Balance"), sharedCell("Currency")},
       {numberCell(5080), sharedCell("EUR")},
       {},
       {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"), sharedCell("Open time"),
        sharedCell("Close time"), sharedCell("Gross P/L"), sharedCell("Commission"),
        sharedCell("Swap")},
       {numberCell(1), sharedCell("SAP.DE"), sharedCell("BUY"), numberCell(k2024_03_04 - 20),
        numberCell(k2024_03_04), numberCell(110), numberCell(-10), numberCell(0)},
       {numberCell(2), sharedCell("SAP.DE"), sharedCell("BUY"), numberCell(k2025_01_02 - 20),
        numberCell(k2025_01_02), numberCell(-20), numberCell(0), numberCell(0)}}};
  const TestSheet cash{
      "CASH OPERATION HISTORY",
      {{sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Comment"),
        sharedCell("Symbol"), sharedCell("Amount")},
       {numberCell(1), sharedCell("deposit"), numberCell(k2024_02_01), {}, {}, numberCell(deposit)}}};
  const std::string path = testTempPath(name);
  EXPECT_TRUE(writeBytesToFile(path, buildWorkbook({closed, cash})));
  return path;
}

class TaxInPlnTabTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    ports_ = serverPortsOf(TAVREN_CPI_SERVERS);
    ASSERT_EQ(ports_.count("nbp"), 1u) << "no servers: run through ctest (cpi_servers_start)";
    for (const wchar_t* name : {L"http_proxy", L"https_proxy", L"HTTP_PROXY", L"HTTPS_PROXY"}) {
      SetEnvironmentVariableW(name, nullptr);
    }
    cache_ = nbpCachePath(u"EUR");
    ASSERT_FALSE(cache_.empty());
    std::filesystem::remove(std::filesystem::path(cache_));
    OpenDialogTest::SetUp();
  }
  void TearDown() override {
    OpenDialogTest::TearDown();
    SetEnvironmentVariableW(L"TAVREN_NBP_URL", L"off");
    std::filesystem::remove(std::filesystem::path(cache_));
  }

  void useServer(const std::string& name) const {
    const std::wstring value = L"http://127.0.0.1:" + wide(ports_.at(name));
    SetEnvironmentVariableW(L"TAVREN_NBP_URL", value.c_str());
  }

  void loadWithRates() {
    loadAndWait(dialog, state, windowsPath(writeEuroTrades()));
    ASSERT_TRUE(isLoaded(state.statement));
    ASSERT_TRUE(waitForRates(dialog, state));
  }

  void showTaxTab() {
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(Page::Tax), 0);
    sendNotify(dialog, state.tabs, TCN_SELCHANGE);
  }

  Cells summaryCells(const std::u16string& label) const {
    for (const Cells& row : listGrid(tableList(state, TableId::Summary))) {
      if (!row.empty() && row[0] == label) return row;
    }
    return {};
  }

  std::u16string status() const { return windowText(GetDlgItem(dialog, kStatusId)); }

  // Loads the files and handles every message but the rates' answer that
  // follows the load, which is held back undelivered.
  MSG loadHoldingTheRates(const std::vector<std::u16string>& files, UINT ratesMessage) {
    loadFiles(state, files);
    MSG held{};
    const ULONGLONG end = GetTickCount64() + 60000;
    while ((isLoading(state) || held.message != ratesMessage) && GetTickCount64() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == ratesMessage) {
          held = message;
        } else if (!IsDialogMessageW(dialog, &message)) {
          TranslateMessage(&message);
          DispatchMessageW(&message);
        }
      }
    }
    return held;
  }

  std::map<std::string, std::string> ports_;
  std::u16string cache_;
};

// The server's rate of a day is 4 + (JDN % 1000) / 10000 (cpi_test_servers.py).
// 4 March 2024 takes Friday 1 March's (JDN 2460371): 4,0371, so 100 EUR are
// 403,71 zł, taxed 19 % = 76,70 zł. 2 January 2025 takes 31 December 2024's
// (JDN 2460676): 4,0676, so -20 EUR are -81,35 zł, a loss without tax.
TEST_F(TaxInPlnTabTest, TheTaxTabInPlnAtTheServersRates) {
  useServer("nbp");
  loadWithRates();
  showTaxTab();
  const CellGrid grid = listGrid(tableList(state, TableId::Tax));
  ASSERT_GE(grid.size(), 3u);
  EXPECT_EQ(grid[0], (Cells{u"2024", u"403,71 zł", u"—", u"403,71 zł", u"76,70 zł", u"—", u"—",
                            u"—", u"76,70 zł", u""}));
  EXPECT_EQ(grid[1][0], u"2025");
  EXPECT_EQ(grid[1][1], u"-81,35 zł");
  EXPECT_EQ(grid[2][0], u"SUMA");
  EXPECT_EQ(grid[2][8], u"76,70 zł");
  EXPECT_EQ(summaryCells(u"Łącznie podatek należny"),
            (Cells{u"Łącznie podatek należny", u"76,70 zł"}));
  // Every other figure stays in euro.
  EXPECT_EQ(summaryCells(u"P/L zamkniętych pozycji (net)"),
            (Cells{u"P/L zamkniętych pozycji (net)", u"80,00 EUR"}));
  const std::u16string line = status();
  EXPECT_NE(line.find(u"   |   Podatek: 76,70 zł   |   Kursy NBP EUR: "), std::u16string::npos)
      << wideToUtf8(line);
  EXPECT_TRUE(line.ends_with(u" (online)")) << wideToUtf8(line);
  // The line above the table, on the tax page only, the table below it.
  ASSERT_NE(state.taxNote, nullptr);
  EXPECT_TRUE(IsWindowVisible(state.taxNote));
  EXPECT_EQ(windowText(state.taxNote),
            u"Kwoty przeliczone na PLN po średnim kursie NBP (tabela A) z ostatniego dnia "
            u"roboczego przed datą każdej operacji.");
  // In the dialog's font, as every other control.
  EXPECT_EQ(SendMessageW(state.taxNote, WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(state.dialogFont.get()));
  const RECT note = childRect(dialog, state.taxNote);
  const RECT table = childRect(dialog, tableList(state, TableId::Tax));
  EXPECT_GT(note.bottom, note.top);
  EXPECT_LE(note.bottom, table.top);
  // The dividends by country under the years' table end where the other pages do.
  const RECT countries = childRect(dialog, tableList(state, TableId::DividendCountries));
  EXPECT_LE(table.bottom, countries.top);
  EXPECT_EQ(countries.bottom, childRect(dialog, tableList(state, TableId::Trades)).bottom);
  SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(Page::Summary), 0);
  sendNotify(dialog, state.tabs, TCN_SELCHANGE);
  EXPECT_FALSE(IsWindowVisible(state.taxNote));
}

// 2024's rates are cached; the server cuts every answer, so 2025 has none.
TEST_F(TaxInPlnTabTest, AYearWithoutRatesIsDashedWithItsReason) {
  RateTable cached;
  for (CalendarDate day{2024, 1, 2}; isBefore(day, CalendarDate{2025, 1, 1});
       day = addDays(day, 1)) {
    cached.days.push_back({day, 4.5});
  }
  cached.checkedThrough = {2024, 12, 31};
  ASSERT_TRUE(writeNbpCache(cache_, cached));
  useServer("nbp_cut");
  loadWithRates();
  showTaxTab();
  const CellGrid grid = listGrid(tableList(state, TableId::Tax));
  ASSERT_GE(grid.size(), 3u);
  // 100 EUR at 4,50 = 450,00 zł, taxed 85,50 zł.
  EXPECT_EQ(grid[0], (Cells{u"2024", u"450,00 zł", u"—", u"450,00 zł", u"85,50 zł", u"—", u"—",
                            u"—", u"85,50 zł", u""}));
  EXPECT_EQ(grid[1], (Cells{u"2025", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u"—",
                            u"brak kursu NBP z 2025-01-02"}));
  EXPECT_EQ(grid[2], (Cells{u"SUMA", u"", u"", u"", u"—", u"", u"", u"—", u"—", u""}));
  EXPECT_EQ(summaryCells(u"Łącznie podatek należny"), (Cells{u"Łącznie podatek należny", u"—"}));
  EXPECT_NE(windowText(state.taxNote).find(u"nie są przenoszone"), std::u16string::npos);
  const std::u16string line = status();
  EXPECT_TRUE(
      line.ends_with(u"Podatek: —   |   Kursy NBP EUR: 2024-01-02 – 2024-12-31 (z pamięci)"))
      << wideToUtf8(line);
}

// While the rates come the status line says so and the tax stays withheld; a
// window closed meanwhile leaves its worker's answer to be freed unseen.
TEST_F(TaxInPlnTabTest, WhileTheRatesComeTheTaxIsWithheld) {
  useServer("silent");
  loadAndWait(dialog, state, windowsPath(writeEuroTrades()));
  ASSERT_TRUE(isLoaded(state.statement));
  ASSERT_NE(state.pendingRates, nullptr);
  const std::u16string line = status();
  EXPECT_TRUE(line.ends_with(u"Podatek: —   |   Kursy NBP: pobieranie…")) << wideToUtf8(line);
  showTaxTab();
  const CellGrid grid = listGrid(tableList(state, TableId::Tax));
  ASSERT_EQ(grid.size(), 2u);
  EXPECT_EQ(grid[0], (Cells{u"2024", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u""}));
  EXPECT_FALSE(IsWindowVisible(state.taxNote));
}

// The rates' answer comes while a later load runs, which fails: the account
// that stays loaded has its tax in PLN all the same.
TEST_F(TaxInPlnTabTest, RatesThatComeDuringAFailedLoadAreShown) {
  useServer("nbp");
  MSG held = loadHoldingTheRates({windowsPath(writeEuroTrades())}, WM_RATES_READY);
  ASSERT_EQ(held.message, WM_RATES_READY);
  ASSERT_TRUE(isLoaded(state.statement));
  const std::string broken = testTempPath("zepsuty.xlsx");
  writeTextToFile(broken, "no archive");
  loadFile(state, windowsPath(broken));
  DispatchMessageW(&held);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_NE(status().find(u"(zepsuty.xlsx)"), std::u16string::npos) << wideToUtf8(status());
  EXPECT_EQ(state.pendingRates, nullptr);
  showTaxTab();
  const CellGrid grid = listGrid(tableList(state, TableId::Tax));
  ASSERT_GE(grid.size(), 3u);
  EXPECT_EQ(grid[0][1], u"403,71 zł");
  EXPECT_EQ(summaryCells(u"Łącznie podatek należny"), (Cells{u"Łącznie podatek należny", u"76,70 zł"}));
}

// A set of an account in PLN (deposits of 5 500 zł, trades of 2021-2023) and
// one in euro (a deposit of 4 000 EUR on Thursday 1 February 2024, taking
// Wednesday 31 January's 4,0341: 16 136,40 zł; the trades above).
class SetInPlnTest : public TaxInPlnTabTest {
 protected:
  void SetUp() override {
    set = {windowsPath(writeAccountWorkbook("konto-pln.xlsx")),
           windowsPath(writeEuroTrades(4000, "konto-eur.xlsx"))};
    TaxInPlnTabTest::SetUp();
  }

  void loadSet(const std::vector<std::u16string>& files) {
    loadFiles(state, files);
    ASSERT_TRUE(waitForLoad(dialog, state));
  }

  std::u16string lastTradeColumn() const {
    const HWND trades = tableList(state, TableId::Trades);
    wchar_t title[64] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = title;
    column.cchTextMax = static_cast<int>(std::size(title));
    const HWND header = reinterpret_cast<HWND>(SendMessageW(trades, LVM_GETHEADER, 0, 0));
    const int last = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) - 1;
    SendMessageW(trades, LVM_GETCOLUMNW, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&column));
    return fromWide(title, std::wcslen(title));
  }

  // The euro account counts: its deposit converted, both accounts named, its
  // years in the one estimate in PLN.
  void expectEuroAccountCounted() {
    EXPECT_EQ(summaryCells(u"Łącznie wpłacono"), (Cells{u"Łącznie wpłacono", u"21\u00a0636,40 zł"}));
    EXPECT_EQ(lastTradeColumn(), u"Rachunek");
    showTaxTab();
    const CellGrid grid = listGrid(tableList(state, TableId::Tax));
    std::map<std::u16string, std::u16string> results;
    for (const Cells& row : grid) {
      if (row.size() > 1) results[row[0]] = row[1];
    }
    EXPECT_EQ(results[u"2024"], u"403,71 zł");
    EXPECT_EQ(results[u"2025"], u"-81,35 zł");
    EXPECT_EQ(results.count(u"2021"), 1u);
    ASSERT_NE(state.taxNote, nullptr);
    EXPECT_TRUE(IsWindowVisible(state.taxNote));
    EXPECT_EQ(windowText(state.taxNote),
              u"Kwoty przeliczone na PLN po średnim kursie NBP (tabela A) z ostatniego dnia "
              u"roboczego przed datą każdej operacji.");
  }

  std::vector<std::u16string> set;
};

TEST_F(SetInPlnTest, TheEuroAccountIsLeftOutUntilItsRatesComeThenCountsInPln) {
  useServer("silent");
  loadSet(set);
  std::u16string line = status();
  EXPECT_NE(line.find(u"Uwaga: rachunek konto-eur.xlsx (EUR) pominięty w sumach i podatku — brak kursów NBP."),
            std::u16string::npos)
      << wideToUtf8(line);
  EXPECT_TRUE(line.ends_with(u"   |   Kursy NBP: pobieranie…")) << wideToUtf8(line);
  EXPECT_EQ(summaryCells(u"Łącznie wpłacono"), (Cells{u"Łącznie wpłacono", u"5\u00a0500,00 zł"}));
  EXPECT_NE(lastTradeColumn(), u"Rachunek");
  showTaxTab();
  EXPECT_FALSE(IsWindowVisible(state.taxNote));
  const std::u16string valueBefore = windowText(state.valueEdit);

  useServer("nbp");
  loadSet(set);
  ASSERT_TRUE(waitForRates(dialog, state));
  expectEuroAccountCounted();
  // The value the dialog wrote follows the estimate, which now has the euro account.
  EXPECT_NE(windowText(state.valueEdit), valueBefore);
  EXPECT_EQ(windowText(state.valueEdit), portfolioValueText(estimatePortfolioValue(state.statement, 0)));
  line = status();
  EXPECT_EQ(line.find(u"pominięty"), std::u16string::npos) << wideToUtf8(line);
  EXPECT_NE(line.find(u"   |   Kursy NBP EUR: "), std::u16string::npos) << wideToUtf8(line);
  EXPECT_TRUE(line.ends_with(u" (online)")) << wideToUtf8(line);
}

// The rates' answer comes while a later load runs, which then fails or is
// cancelled: the set that stays loaded shows the rates all the same.
TEST_F(SetInPlnTest, RatesThatComeDuringALoadThatFailsOrIsCancelledAreShown) {
  useServer("nbp");
  const std::string broken = testTempPath("zepsuty.xlsx");
  writeTextToFile(broken, "no archive");
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "failed");
    MSG held = loadHoldingTheRates(set, WM_SET_RATES_READY);
    ASSERT_EQ(held.message, WM_SET_RATES_READY);
    if (cancelled) {
      loadFiles(state, set);
      DispatchMessageW(&held);
      cancelLoad(state);
    } else {
      loadFiles(state, {set[0], set[1], windowsPath(broken)});
      DispatchMessageW(&held);
      ASSERT_TRUE(waitForLoad(dialog, state));
      EXPECT_NE(status().find(u"(zepsuty.xlsx)"), std::u16string::npos) << wideToUtf8(status());
    }
    EXPECT_EQ(state.pendingSetRates, nullptr);
    EXPECT_EQ(state.pendingLoad, nullptr);
    expectEuroAccountCounted();
  }
}

}  // namespace
