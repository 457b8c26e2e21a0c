// The real dialog driven from the keyboard, keys posted to the focused control as a user types them.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "support/row_cells.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "ui/dialog/control_ids.h"
#include "ui/decisions/dialog_keys.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/dialog_tabs.h"
#include "ui/dialog/main_dialog.h"
#include "ui/decisions/status_text.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_export.h"
#include "ui/tables/table_rows.h"
#include "ui/list_views/window_text.h"

// The modifier keys are set in this thread's keyboard state.

namespace {

// Holds the given modifier keys down in this thread's keyboard state.
class HeldKeys {
 public:
  // The high bit, 0x80, is what GetKeyState reports as a key that is down. It stays set until the
  // destructor runs, so the object must outlive the handling of the message.
  explicit HeldKeys(std::vector<int> keys) : keys_(std::move(keys)) { set(0x80); }
  // Puts the keys up rather than back to their earlier state, so of two overlapping objects
  // holding the same key, the first to go releases it for both.
  ~HeldKeys() { set(0); }
  // A copy would release the keys in its own destructor while the first object still counts on
  // them.
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  // SetKeyboardState replaces the whole 256-key table, so the table is read first and only the
  // listed keys are changed.
  void set(BYTE state) {
    BYTE keyboard[256] = {};
    GetKeyboardState(keyboard);
    for (const int key : keys_) keyboard[key] = state;
    SetKeyboardState(keyboard);
  }
  std::vector<int> keys_;
};

// Opens the dialog with a loaded workbook for each test. Keys go through the message queue, so
// they take the same path through the dialog's key handling as typed ones.
class DialogKeysTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    workbook = windowsPath(writeAccountWorkbook("keys-account.xlsx"));
    OpenDialogTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // load would run without a dialog.
    if (HasFatalFailure()) return;
    // The load has only just ended when a test starts, so an Escape meant to close the window
    // needs kEscapeAfterWorkMs to pass first.
    loadAndWait(dialog, state, workbook);
  }

  // The key is posted, not sent, because pumpMessages handles dialog keys only for messages it
  // takes from the queue. The modifiers stay down until the pump returns, as they are read while
  // the key is handled.
  void press(HWND target, WPARAM key, std::vector<int> modifiers = {}) {
    SetFocus(target);
    const HeldKeys held(std::move(modifiers));
    PostMessageW(target, WM_KEYDOWN, key, 1);
    pumpMessages(dialog);
  }

  // An access key as the system delivers it: Alt held, the character as WM_SYSCHAR.
  void pressAlt(HWND target, wchar_t letter) {
    SetFocus(target);
    const HeldKeys held({VK_MENU});
    // Bit 29 of lParam is the context code, set while Alt is down; the low 1 is the repeat count.
    PostMessageW(target, WM_SYSCHAR, letter, static_cast<LPARAM>(1 | (1 << 29)));
    pumpMessages(dialog);
  }

  // Asks the tab control itself, so that a test can compare it with state.currentTab.
  int currentTab() const { return static_cast<int>(SendMessageW(state.tabs, TCM_GETCURSEL, 0, 0)); }

  std::u16string workbook;
};

TEST_F(DialogKeysTest, CtrlTabAndCtrlPageKeysSwitchTabsFromAnyControl) {
  press(tableList(state, TableId::Summary), VK_TAB, {VK_CONTROL});
  EXPECT_EQ(currentTab(), 1);
  EXPECT_EQ(state.currentTab, 1);
  EXPECT_TRUE(IsWindowVisible(tableList(state, TableId::Symbols)));
  press(state.symbolEdit, VK_NEXT, {VK_CONTROL});
  EXPECT_EQ(currentTab(), 2);
  press(state.valueEdit, VK_TAB, {VK_CONTROL, VK_SHIFT});
  EXPECT_EQ(currentTab(), 1);
  // Two steps back from tab 1: the first reaches 0, the second wraps to 6.
  press(state.valueEdit, VK_PRIOR, {VK_CONTROL});
  press(state.valueEdit, VK_PRIOR, {VK_CONTROL});
  EXPECT_EQ(currentTab(), 6);  // round from the first to the last, "Otwarte pozycje"
  EXPECT_TRUE(IsWindowVisible(tableList(state, TableId::OpenPositions)));
  press(state.valueEdit, VK_PRIOR, {VK_CONTROL});
  EXPECT_EQ(currentTab(), 5);
  EXPECT_TRUE(IsWindowVisible(state.chart.hwnd));
}

TEST_F(DialogKeysTest, CtrlAAndCtrlCSelectAndCopyTheRowsAsTheMenuDoes) {
  press(tableList(state, TableId::Symbols), 'A', {VK_CONTROL});
  const LRESULT rows = SendMessageW(tableList(state, TableId::Symbols), LVM_GETITEMCOUNT, 0, 0);
  // With a single row, selecting all could not be told from selecting one.
  ASSERT_GT(rows, 1);
  EXPECT_EQ(SendMessageW(tableList(state, TableId::Symbols), LVM_GETSELECTEDCOUNT, 0, 0), rows);
  // The marker ensures that the rows found afterwards come from this Ctrl+C.
  putClipboardMarker(u"marker");
  press(tableList(state, TableId::Symbols), 'C', {VK_CONTROL});
  // Built with the table's current sort, since the copied rows are compared in order.
  const TableRows symbols = buildSymbolRows(state.report, tableState(state, TableId::Symbols).sort);
  CellGrid all;
  for (std::size_t i = 0; i < rowCount(symbols); ++i) all.push_back(rowCells(symbols, i));
  EXPECT_EQ(clipboardUnicodeText(), clipboardText(all));
  // In an edit, Ctrl+C is the edit's own.
  putClipboardMarker(u"marker");
  setWindowText(state.symbolEdit, u"");
  press(state.valueEdit, 'C', {VK_CONTROL});
  EXPECT_NE(clipboardUnicodeText(), clipboardText(all));
}

TEST_F(DialogKeysTest, EscapeClearsASetFilterFromAnyControlBeforeItClosesTheWindow) {
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so switchTab has to be called to bring the page along.
  SendMessageW(state.tabs, TCM_SETCURSEL, 1, 0);
  switchTab(state);
  const HWND symbols = tableList(state, TableId::Symbols);
  for (const HWND control : {symbols, state.symbolEdit, state.valueEdit, state.yearCombo}) {
    // Set again in each round, because the Escape of the round before cleared it.
    setWindowText(state.symbolEdit, u"KO");
    pumpMessages(dialog);
    const LRESULT filtered = SendMessageW(symbols, LVM_GETITEMCOUNT, 0, 0);
    press(control, VK_ESCAPE);
    ASSERT_TRUE(IsWindowVisible(dialog)) << "control " << GetDlgCtrlID(control);
    EXPECT_TRUE(windowText(state.symbolEdit).empty());
    EXPECT_GT(SendMessageW(symbols, LVM_GETITEMCOUNT, 0, 0), filtered);
  }
  // Moves the end of the load back instead of sleeping. The filter is empty by now, so this Escape
  // has nothing left to clear.
  state.workEndedAt = GetTickCount64() - kEscapeAfterWorkMs;  // the load ended a while ago
  press(symbols, VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(dialog));
}

// An Escape meant to stop a load that has just ended, or a second one after
// it was stopped, leaves the window open; a later one closes it.
TEST_F(DialogKeysTest, EscapeStopsALoadAndJustAfterALoadItDoesNotClose) {
  loadFile(state, workbook);
  ASSERT_TRUE(isLoading(state));
  press(GetFocus(), VK_ESCAPE);
  EXPECT_FALSE(isLoading(state));
  press(GetFocus(), VK_ESCAPE);
  ASSERT_TRUE(IsWindowVisible(dialog));

  loadAndWait(dialog, state, workbook);
  press(tableList(state, TableId::Summary), VK_ESCAPE);
  ASSERT_TRUE(IsWindowVisible(dialog));
  // Here the time really passes, so the moment recorded by the load itself is tested too.
  Sleep(static_cast<DWORD>(kEscapeAfterWorkMs));
  press(tableList(state, TableId::Summary), VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(DialogKeysTest, ATabSwitchFocusesTheNewPageAndADrillDownTheTrades) {
  press(tableList(state, TableId::Summary), VK_TAB, {VK_CONTROL});
  EXPECT_EQ(GetFocus(), tableList(state, TableId::Symbols));
  // Four presses, from tab 1 to tab 5, each sent to the control that the last switch focused.
  for (int tab = 2; tab <= 5; ++tab) press(GetFocus(), VK_TAB, {VK_CONTROL});
  ASSERT_EQ(currentTab(), 5);
  EXPECT_EQ(GetFocus(), state.chart.hwnd);  // "Wykres"
  press(GetFocus(), VK_TAB, {VK_CONTROL});
  EXPECT_EQ(GetFocus(), tableList(state, TableId::OpenPositions));

  SendMessageW(state.tabs, TCM_SETCURSEL, 1, 0);
  switchTab(state);
  const HWND symbols = tableList(state, TableId::Symbols);
  ASSERT_EQ(GetFocus(), symbols);
  LVITEMW selected{};
  // stateMask names the bits to change; without it the list would ignore state.
  selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  selected.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(symbols, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&selected));
  sendNotify(dialog, symbols, NM_DBLCLK);
  pumpMessages(dialog);
  EXPECT_EQ(currentTab(), 2);
  EXPECT_FALSE(windowText(state.symbolEdit).empty());
  EXPECT_EQ(GetFocus(), tableList(state, TableId::Trades));
}

TEST_F(DialogKeysTest, F5ReadsTheFileAgainFromDisk) {
  ASSERT_TRUE(isLoaded(state.statement));
  // This month's export under the same name: here, a file that is no export any more.
  ASSERT_TRUE(writeBytesToFile(wideToUtf8(workbook), {'n', 'o', 't', ' ', 'x', 'l', 's', 'x'}));
  const Statement before = state.statement;
  // press returns while the worker may still be reading, hence the wait that follows.
  press(tableList(state, TableId::Summary), VK_F5);
  ASSERT_TRUE(waitForLoad(dialog, state));
  // The failed reload names the file's error; the workbook that was loaded stays.
  EXPECT_NE(windowText(GetDlgItem(dialog, kStatusId)), statusText(state.report, state.statement));
  EXPECT_TRUE(isLoaded(state.statement));
}

TEST_F(DialogKeysTest, EachAccessKeyMovesToItsControlAndNoTwoAreAlike) {
  SendMessageW(state.tabs, TCM_SETCURSEL, 1, 0);  // where the symbol field shows
  switchTab(state);
  pressAlt(tableList(state, TableId::Summary), L'p');
  EXPECT_EQ(GetFocus(), state.fileEdit);
  pressAlt(state.fileEdit, L'w');
  EXPECT_EQ(GetFocus(), state.valueEdit);
  pressAlt(state.valueEdit, L's');
  EXPECT_EQ(GetFocus(), state.symbolEdit);

  std::map<wchar_t, std::u16string> keys;
  // Walks all direct children, hidden ones included, so keys on different tab pages are compared
  // as well.
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const std::u16string text = windowText(child);
    const std::size_t amp = text.find(u'&');
    if (amp == std::u16string::npos || amp + 1 >= text.size()) continue;
    // Lower-cased so that "&A" and "&a" count as the same key.
    const wchar_t key = static_cast<wchar_t>(towlower(static_cast<wchar_t>(text[amp + 1])));
    // emplace keeps the first entry on a clash, so keys[key] in the message names the other
    // control's text.
    EXPECT_TRUE(keys.emplace(key, text).second)
        << wideToUtf8(text) << " and " << wideToUtf8(keys[key]);
  }
  // The exact count also catches a label that lost its access key, which the clash check alone
  // would miss.
  EXPECT_EQ(keys.size(), 8u);
}

}  // namespace
