// The real dialog loading on its worker thread, the window answering all along.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "statement/import.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "ui/workers/background_load.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/main_dialog.h"
#include "ui/decisions/dialog_keys.h"
#include "ui/decisions/status_text.h"
#include "ui/tables/table_builders.h"
#include "ui/list_views/window_text.h"

// The dialog shows the progress, can cancel, hands the result over by message and frees it when the
// window has gone; filter keystrokes do not queue up.

namespace {

const int kDataControls[] = {kValueEditId,    kRecalcButtonId, kYearComboId,
                             kExportButtonId, kSymbolEditId,   kClearButtonId};

// Every text the status line is given.
LRESULT CALLBACK recordStatus(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR texts) {
  if (message == WM_SETTEXT && lParam != 0) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    reinterpret_cast<std::vector<std::u16string>*>(texts)->push_back(
        fromWide(text, std::wcslen(text)));
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// Waits, without handling the dialog's messages, until the worker of the
// current load has posted its result.
bool waitForPostedResult(HWND dialog) {
  MSG message;
  for (int attempt = 0; attempt < 1500; ++attempt) {
    if (PeekMessageW(&message, dialog, WM_LOAD_DONE, WM_LOAD_DONE, PM_NOREMOVE)) return true;
    Sleep(20);
  }
  return false;
}

// Messages are handled while waiting: a worker that finished first has posted its
// result, which holds the job until the window takes it off the queue.
bool expires(const std::weak_ptr<LoadJob>& job) {
  for (int attempt = 0; attempt < 1500 && !job.expired(); ++attempt) {
    pumpMessages(nullptr);
    Sleep(20);
  }
  return job.expired();
}

class DialogLoadingTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    workbook = windowsPath(writeAccountWorkbook("loading-account.xlsx"));
    second = windowsPath(writeAccountWorkbook("loading-second.xlsx"));
    OpenDialogTest::SetUp();
  }

  std::u16string status() const { return windowText(GetDlgItem(dialog, kStatusId)); }

  void expectDataControlsEnabled(bool enabled) const {
    for (const int id : kDataControls) {
      EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE, enabled) << id;
    }
  }

  std::u16string workbook;
  std::u16string second;
};

TEST_F(DialogLoadingTest, TheLoadRunsBesideTheWindowWhichShowsItsProgress) {
  loadAndWait(dialog, state, workbook);
  ASSERT_TRUE(isLoaded(state.statement));
  const std::size_t trades = state.report.trades.size();
  const std::u16string figures = status();

  const HWND statusLine = GetDlgItem(dialog, kStatusId);
  std::vector<std::u16string> texts;
  ASSERT_TRUE(SetWindowSubclass(statusLine, recordStatus, 1, reinterpret_cast<DWORD_PTR>(&texts)));
  loadFile(state, second);
  // Back at once: the old workbook is still shown and the data controls rest.
  EXPECT_TRUE(isLoading(state));
  EXPECT_EQ(windowText(state.fileEdit), second);
  EXPECT_EQ(status(), loadingStatusText(0));
  EXPECT_EQ(state.report.trades.size(), trades);
  expectDataControlsEnabled(false);
  // Enter recomputes nothing meanwhile: the old workbook stays as it was.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(status(), loadingStatusText(0));
  // The result comes as a message: without one handled, nothing changes.
  ASSERT_TRUE(waitForPostedResult(dialog));
  EXPECT_TRUE(isLoading(state));
  EXPECT_EQ(status(), loadingStatusText(0));

  ASSERT_TRUE(waitForLoad(dialog, state));
  RemoveWindowSubclass(statusLine, recordStatus, 1);
  EXPECT_EQ(windowText(state.fileEdit), second);
  expectDataControlsEnabled(true);
  EXPECT_EQ(status(), figures);  // the same account, so the same figures
  // "Wczytywanie… 0 %" rising to 100 % in steps, then the figures.
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts.front(), loadingStatusText(0));
  EXPECT_EQ(texts[texts.size() - 2], loadingStatusText(100));
  EXPECT_EQ(texts.back(), figures);
  int previous = -1;
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    const std::u16string prefix = u"Wczytywanie\u2026 ";
    ASSERT_EQ(texts[i].substr(0, prefix.size()), prefix) << i;
    const int percent = std::stoi(wideToUtf8(texts[i].substr(prefix.size())));
    EXPECT_GT(percent, previous) << i;
    previous = percent;
  }
}

TEST_F(DialogLoadingTest, EscapeCancelsTheLoadAndKeepsTheWindowAndThePreviousWorkbook) {
  loadAndWait(dialog, state, workbook);
  const std::u16string figures = status();
  const std::vector<ClosedPosition> trades = state.report.trades;

  const std::u16string missing = windowsPath(testTempPath("cancelled.xlsx"));
  loadFile(state, missing);
  const std::weak_ptr<LoadJob> job = state.pendingLoad;
  // Escape as the dialog gets it (IDCANCEL), before the worker's result is handled.
  SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(isLoading(state));
  EXPECT_TRUE(IsWindowVisible(dialog));  // Escape ended the load, not the dialog
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_EQ(status(), figures);
  expectDataControlsEnabled(true);
  // The worker's late result is dropped: the window still shows the first file.
  EXPECT_TRUE(expires(job));
  pumpMessages(dialog);
  EXPECT_EQ(status(), figures);
  EXPECT_EQ(state.report.trades.size(), trades.size());

  // With no load running, and the cancel a while ago, Escape ends the dialog.
  state.workEndedAt = GetTickCount64() - kEscapeAfterWorkMs;
  SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(DialogLoadingTest, ASecondDropReplacesTheLoadThatRuns) {
  const std::u16string broken = windowsPath(testTempPath("broken.xlsx"));
  writeTextToFile(wideToUtf8(broken), "not a workbook");
  loadFile(state, broken);
  const std::weak_ptr<LoadJob> first = state.pendingLoad;
  loadFile(state, workbook);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_TRUE(expires(first));
  pumpMessages(dialog);
  // The first file's failure never shows.
  EXPECT_TRUE(isLoaded(state.statement));
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_EQ(status(), statusText(state.report, state.statement));
}

TEST_F(DialogLoadingTest, ALoadThatEndsAfterTheWindowClosedFreesItsResult) {
  // Closed while the worker reads, and closed with the result waiting in the queue.
  for (const bool resultPosted : {false, true}) {
    loadFile(state, workbook);
    const std::weak_ptr<LoadJob> job = state.pendingLoad;
    if (resultPosted) {
      ASSERT_TRUE(waitForPostedResult(dialog));
    }
    DestroyWindow(dialog);
    state = MainDialog{};
    EXPECT_TRUE(expires(job)) << resultPosted;  // the result held the job
    dialog = openDialog(state);
    ASSERT_NE(dialog, nullptr);
  }
}

TEST_F(DialogLoadingTest, KeystrokesFasterThanTheReportAreComputedOnceForTheLatestText) {
  loadAndWait(dialog, state, workbook);
  const HWND statusLine = GetDlgItem(dialog, kStatusId);
  std::vector<std::u16string> texts;
  ASSERT_TRUE(SetWindowSubclass(statusLine, recordStatus, 1, reinterpret_cast<DWORD_PTR>(&texts)));
  SetFocus(state.symbolEdit);
  const std::u16string typed = u"bcdefghijklmnopqrstuvwxyz.us";
  for (const char16_t c : typed) PostMessageW(state.symbolEdit, WM_CHAR, c, 1);
  pumpMessages(dialog);
  // Later keys wait in the queue, so a report is made once, after the last key.
  for (int attempt = 0; attempt < 50 && texts.empty(); ++attempt) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpMessages(dialog);
  }
  RemoveWindowSubclass(statusLine, recordStatus, 1);
  EXPECT_EQ(windowText(state.symbolEdit), typed);
  EXPECT_EQ(texts.size(), 1u);
  const Report expected = expectedReport(workbook, state.report.portfolioValue, typed, 0);
  EXPECT_EQ(listGrid(tableList(state, TableId::Trades)), rowsGrid(buildTradeRows(expected, tableState(state, TableId::Trades).sort)));
  EXPECT_EQ(listGrid(tableList(state, TableId::Summary)), rowsGrid(buildSummaryRows(expected)));
}

// Only the dialog's own timer recalculates: a timer of anyone else (a control,
// a hook) leaves the report as the inputs last made it.
TEST_F(DialogLoadingTest, ATimerThatIsNotTheDialogsChangesNothing) {
  loadAndWait(dialog, state, workbook);
  const double value = state.report.portfolioValue;
  // The value field recalculates on the button, not as it is typed in.
  SetWindowTextW(state.valueEdit, L"123456");
  pumpMessages(dialog);
  ASSERT_EQ(state.report.portfolioValue, value);
  SendMessageW(dialog, WM_TIMER, 7, 0);
  pumpMessages(dialog);
  EXPECT_EQ(state.report.portfolioValue, value);
  SendMessageW(dialog, WM_COMMAND, kRecalcButtonId, 0);
  EXPECT_EQ(state.report.portfolioValue, 123456);
}

}  // namespace
