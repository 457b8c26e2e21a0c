// The real dialog remembering between runs: the settings file applied, written back, and its hostile forms.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "ui/dialog/control_ids.h"
#include "ui/decisions/dialog_settings.h"
#include "ui/decisions/file_set.h"
#include "ui/dialog/main_dialog.h"
#include "ui/decisions/status_text.h"
#include "ui/list_views/window_text.h"

// A settings file written before it opens is applied (tab, sort keys, place, last file), the file
// is read back after it closes, a hostile or unwritable file changes nothing visible, and the
// recent files open from their menu commands.

namespace {

RECT windowRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

class DialogMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first = windowsPath(writeAccountWorkbook("memory-first.xlsx"));
    second = windowsPath(writeAccountWorkbook("memory-second.xlsx"));
    settingsPath = windowsPath(testTempPath("memory-settings.txt"));
    std::filesystem::remove_all(std::filesystem::path(settingsPath));
  }
  void TearDown() override {
    if (dialog != nullptr) DestroyWindow(dialog);
    std::filesystem::remove_all(std::filesystem::path(settingsPath));
  }

  void open() {
    state.settingsPath = settingsPath;
    dialog = openDialog(state);
    ASSERT_NE(dialog, nullptr) << "the dialog could not be created (is there a display?)";
    ASSERT_TRUE(waitForLoad(dialog, state));  // the remembered file, if any
  }
  void close() {
    DestroyWindow(dialog);
    dialog = nullptr;
  }

  std::u16string status() const { return windowText(GetDlgItem(dialog, kStatusId)); }

  // The file field's context menu, answered by `answer` on a helper thread;
  // a choice it posts is taken in before this returns.
  void answerFieldMenu(MenuAnswer& answer) {
    const HANDLE thread = CreateThread(nullptr, 0, answerMenu, &answer, 0, nullptr);
    RECT field{};
    GetWindowRect(state.fileEdit, &field);
    SendMessageW(state.fileEdit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(state.fileEdit),
                 MAKELPARAM(field.left + 5, field.top + 5));
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    pumpMessages(dialog);
  }

  MainDialog state;
  HWND dialog = nullptr;
  std::u16string first, second, settingsPath;
};

TEST_F(DialogMemoryTest, TheRememberedTabSortsPlaceAndLastFileComeBack) {
  DialogSettings settings;
  settings.placement = WindowPlacementSetting{Rect{60, 50, 60 + 900, 50 + 640}, false};
  settings.recentFiles = {first, u"C:\\nie\\ma\\takiego.xlsx"};
  settings.selectedTab = 3;
  settings.symbolSort = SortState{0, true};
  settings.tradeSort = SortState{6, true};
  settings.cashSort = SortState{3, false};
  settings.openPositionSort = SortState{10, false};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
  open();

  EXPECT_EQ(SendMessageW(state.tabs, TCM_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(state.currentTab, 3);
  EXPECT_TRUE(IsWindowVisible(tableList(state, TableId::CashFlows)));
  EXPECT_EQ(tableState(state, TableId::Symbols).sort.column, 0);
  EXPECT_TRUE(tableState(state, TableId::Symbols).sort.ascending);
  EXPECT_EQ(tableState(state, TableId::Trades).sort.column, 6);
  EXPECT_EQ(tableState(state, TableId::CashFlows).sort.column, 3);
  EXPECT_EQ(tableState(state, TableId::OpenPositions).sort, (SortState{10, false}));
  const RECT place = windowRect(dialog);
  EXPECT_EQ(place.left, 60);
  EXPECT_EQ(place.top, 50);
  EXPECT_EQ(place.right, 960);
  EXPECT_EQ(place.bottom, 690);
  // The last file is open, as if it had been dropped, and the focus is where a
  // new window has it.
  EXPECT_EQ(windowText(state.fileEdit), first);
  EXPECT_EQ(GetFocus(), state.valueEdit);
  EXPECT_TRUE(isLoaded(state.statement));
  EXPECT_EQ(status(), statusText(state.report, state.statement));

  // Another file, the last tab, new sort keys: all of it is there next time.
  loadAndWait(dialog, state, second);
  SendMessageW(state.tabs, TCM_SETCURSEL, 6, 0);
  sendNotify(dialog, state.tabs, TCN_SELCHANGE);
  tableState(state, TableId::Symbols).sort = SortState{5, false};
  tableState(state, TableId::OpenPositions).sort = SortState{2, true};
  SetWindowPos(dialog, nullptr, 80, 70, 820, 600, SWP_NOZORDER);
  close();

  const DialogSettings saved = readDialogSettings(settingsPath);
  EXPECT_EQ(saved.recentFiles,
            (std::vector<std::u16string>{second, first, u"C:\\nie\\ma\\takiego.xlsx"}));
  EXPECT_EQ(saved.selectedTab, 6);
  EXPECT_EQ(saved.openPositionSort, (SortState{2, true}));
  ASSERT_TRUE(saved.symbolSort);
  EXPECT_EQ(saved.symbolSort->column, 5);
  EXPECT_FALSE(saved.symbolSort->ascending);
  ASSERT_TRUE(saved.placement);
  EXPECT_EQ(saved.placement->normal, (Rect{80, 70, 900, 670}));
  EXPECT_FALSE(saved.placement->maximized);
}

// A window closed maximised opens maximised, and its normal place is where it
// goes back to; closed again, it is remembered the same way.
TEST_F(DialogMemoryTest, AMaximisedWindowOpensMaximisedAndRestoresToItsNormalPlace) {
  const Rect normal{70, 60, 70 + 880, 60 + 620};
  DialogSettings settings;
  settings.placement = WindowPlacementSetting{normal, true};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
  open();
  EXPECT_TRUE(IsZoomed(dialog));
  EXPECT_TRUE(IsWindowVisible(dialog));
  close();
  const DialogSettings saved = readDialogSettings(settingsPath);
  ASSERT_TRUE(saved.placement);
  EXPECT_TRUE(saved.placement->maximized);
  EXPECT_EQ(saved.placement->normal, normal);

  open();
  ASSERT_TRUE(IsZoomed(dialog));
  ShowWindow(dialog, SW_RESTORE);
  pumpMessages(dialog);
  EXPECT_FALSE(IsZoomed(dialog));
  const RECT place = windowRect(dialog);
  EXPECT_EQ((Rect{place.left, place.top, place.right, place.bottom}), normal);
}

TEST_F(DialogMemoryTest, APlaceOffEveryMonitorAndAMissingLastFileAreLeftAlone) {
  DialogSettings settings;
  settings.placement = WindowPlacementSetting{Rect{-30000, 200, -29000, 900}, false};
  settings.recentFiles = {u"C:\\nie\\ma\\takiego.xlsx", first};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
  open();
  // Opened where a new window opens: on the screen.
  EXPECT_GE(windowRect(dialog).left, 0);
  // The missing file is not opened and no older one takes its place.
  EXPECT_TRUE(windowText(state.fileEdit).empty());
  EXPECT_FALSE(isLoaded(state.statement));
}

// A place kept at another DPI or on a larger desktop: put back at today's size
// where its title bar and size fit the work area, else centred as a new window.
TEST_F(DialogMemoryTest, APlaceIsPutBackOnlyWhereItsTitleBarAndSizeFitTheWorkArea) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const RECT work = monitor.rcWork;
  ASSERT_GE(work.right - work.left, 1280);  // the test display, 1600 x 1000
  // The place, saved at 192 DPI: at 96 it is half as large.
  const Rect big{522, 215, 522 + 1412, 215 + 912};
  struct Case {
    const char* name;
    WindowPlacementSetting saved;
    bool putBack;
  };
  const Case cases[] = {
      {"saved at 192 dpi", {big, false, 192}, true},
      {"the same pixels at 96 dpi", {big, false, 96}, false},
      {"an older file", {big, false, 0}, false},
      {"the title bar off the right edge", {Rect{work.right - 300, 100, work.right + 500, 700}, false, 96}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogSettings settings;
    settings.placement = c.saved;
    ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
    open();
    MINMAXINFO limits{};
    SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const RECT place = windowRect(dialog);
    if (c.putBack) {
      const int scale = c.saved.dpi / 96;
      EXPECT_EQ(place.left, c.saved.normal.left);
      EXPECT_EQ(place.top, c.saved.normal.top);
      EXPECT_EQ(place.right - place.left,
                std::max<LONG>(rectWidth(c.saved.normal) / scale, limits.ptMinTrackSize.x));
      EXPECT_EQ(place.bottom - place.top,
                std::max<LONG>(rectHeight(c.saved.normal) / scale, limits.ptMinTrackSize.y));
    } else {
      // Centred, whole, as a new window.
      EXPECT_LE(std::abs((place.left + place.right) - (work.left + work.right)), 1);
      EXPECT_LE(std::abs((place.top + place.bottom) - (work.top + work.bottom)), 1);
    }
    EXPECT_GE(place.left, work.left);
    EXPECT_GE(place.top, work.top);
    EXPECT_LE(place.right, work.right);
    EXPECT_LE(place.bottom, work.bottom);
    close();
  }
}

TEST_F(DialogMemoryTest, AHostileSettingsFileOpensTheDialogAsNew) {
  std::string hostile = "tab=99\nsort.symbols=-5,1\nwindow=1,1,0,0,1\nrecent=\x01\x02\n";
  hostile += std::string(200000, '\xff');
  writeBytesToFile(wideToUtf8(settingsPath), std::vector<std::uint8_t>(hostile.begin(), hostile.end()));
  open();
  EXPECT_EQ(state.currentTab, 0);
  EXPECT_EQ(tableState(state, TableId::Symbols).sort.column, kInitialSymbolSort.column);
  EXPECT_TRUE(windowText(state.fileEdit).empty());
  EXPECT_FALSE(IsZoomed(dialog));
}

TEST_F(DialogMemoryTest, ASettingsFileThatCannotBeWrittenIsNotReported) {
  // A folder where the file should be: nothing can replace it.
  std::filesystem::create_directories(std::filesystem::path(settingsPath));
  open();
  loadAndWait(dialog, state, first);
  close();  // no message box waits here, or this would not return
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(settingsPath)));
}

TEST_F(DialogMemoryTest, TheRecentFileCommandsOpenTheirFiles) {
  DialogSettings settings;
  settings.recentFiles = {second, first};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
  open();
  EXPECT_EQ(windowText(state.fileEdit), second);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kRecentFileFirstCommand + 1, 0), 0);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(windowText(state.fileEdit), first);
  EXPECT_EQ(state.recentFiles, (std::vector<std::u16string>{first, second}));
  // A command beyond the list does nothing.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kRecentFileFirstCommand + 4, 0), 0);
  EXPECT_EQ(windowText(state.fileEdit), first);
}

TEST_F(DialogMemoryTest, TheFileFieldsContextMenuListsTheRecentFilesAndOpensTheChosenOne) {
  DialogSettings settings;
  settings.recentFiles = {second, first};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
  open();
  MenuAnswer answer{{VK_DOWN, VK_DOWN, VK_RETURN}};  // the second item
  answerFieldMenu(answer);  // the menu's choice, posted as WM_COMMAND, starts the load
  ASSERT_TRUE(waitForLoad(dialog, state));
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(answer.texts(), (std::vector<std::u16string>{u"&1 " + second, u"&2 " + first, u"",
                                                      u"Wyczyść listę"}));
  EXPECT_EQ(windowText(state.fileEdit), first);
}

// A file that is gone is greyed where it was; the last item empties the list,
// and the emptied list is what the next run remembers.
TEST_F(DialogMemoryTest, AGoneFileIsGreyedAndTheListCanBeEmptied) {
  const std::u16string gone = windowsPath(testTempPath("memory-gone.xlsx"));
  std::filesystem::remove(std::filesystem::path(gone));
  DialogSettings settings;
  settings.recentFiles = {second, gone, first};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
  open();
  MenuAnswer answer{{VK_UP, VK_RETURN}};  // the last item
  answerFieldMenu(answer);
  ASSERT_TRUE(answer.answered);
  ASSERT_EQ(answer.items.size(), 5u);
  EXPECT_EQ(answer.items[3].first, u"");  // the separator, whose state says nothing
  answer.items.erase(answer.items.begin() + 3);
  EXPECT_EQ(answer.items, (std::vector<std::pair<std::u16string, bool>>{
                              {u"&1 " + second, false},
                              {u"&2 " + gone, true},
                              {u"&3 " + first, false},
                              {u"Wyczyść listę", false}}));
  EXPECT_TRUE(state.recentFiles.empty());
  close();
  EXPECT_TRUE(readDialogSettings(settingsPath).recentFiles.empty());
}

// A set of files is remembered as one entry: it opens whole at the start and
// shows in the menu as the file field shows it.
TEST_F(DialogMemoryTest, ARememberedSetOpensWholeAndIsOneMenuItem) {
  DialogSettings settings;
  settings.recentFiles = {recentEntryOfSet({first, second}), first};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));
  open();
  EXPECT_EQ(windowText(state.fileEdit), u"2 pliki: memory-first.xlsx; memory-second.xlsx");
  EXPECT_EQ(state.loadedFiles, (std::vector<std::u16string>{first, second}));
  MenuAnswer answer{{VK_DOWN, VK_DOWN, VK_RETURN}};  // the second item: the first file alone
  answerFieldMenu(answer);
  ASSERT_TRUE(waitForLoad(dialog, state));
  ASSERT_TRUE(answer.answered);
  const std::vector<std::u16string> texts = answer.texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], u"&1 2 pliki: memory-first.xlsx; memory-second.xlsx");
  EXPECT_EQ(texts[1], u"&2 " + first);
  EXPECT_EQ(windowText(state.fileEdit), first);
  close();
  EXPECT_EQ(readDialogSettings(settingsPath).recentFiles,
            (std::vector<std::u16string>{first, recentEntryOfSet({first, second})}));
}

}  // namespace
