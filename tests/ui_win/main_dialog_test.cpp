// The real main dialog created from the resource in this process, driven with messages, read back.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_summary.h"
#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "statement/import.h"
#include "support/row_cells.h"
#include "support/xlsx_builder.h"
#include "text/format.h"
#include "text/unicode.h"
#include "ui/workers/background_export.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/dialog_window_layout.h"
#include "ui/decisions/dialog_keys.h"
#include "ui/decisions/dialog_layout.h"
#include "ui/dialog/main_dialog.h"
#include "ui/decisions/portfolio_value.h"
#include "ui/decisions/report_offer.h"
#include "ui/tables/sorted_table.h"
#include "ui/decisions/status_text.h"
#include "ui/decisions/file_set.h"
#include "ui/decisions/tab_pages.h"
#include "ui/tables/dividend_country_table.h"
#include "ui/tables/html_report.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_export.h"
#include "ui/dialog/table_transfer.h"
#include "ui/dialog/served_rows.h"
#include "ui/dialog/table_views.h"
#include "ui/list_views/window_text.h"
#include "ui/decisions/year_list.h"

// The dialog's controls are compared with the builders' output for the same report.

namespace {

// Longer than the usual fixed text buffers of 256 or 512 characters, so a list, a filter or a copy
// that cuts its text shows up. The test workbook holds a symbol of this very text.
const std::u16string kLongSymbol(700, u'L');

// The titles come from the column specifications and not from a list control, so an export can be
// compared without trusting the window. The tax table's empty last title is kept, as it is a cell
// of the title line too.
std::vector<std::u16string> columnTitles(TableId table) {
  std::vector<std::u16string> titles;
  for (const ColumnSpec& column : tableColumns(table)) titles.emplace_back(column.title);
  return titles;
}

// Reads in binary mode, so line ends stay as written. A missing file gives an empty string, the
// same as an empty file; tests that must tell the two apart ask fileExists.
std::string readFile(const std::u16string& path) {
  std::string bytes;
  if (std::FILE* file = _wfopen(asWide(path), L"rb")) {
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, got);
    std::fclose(file);
  }
  return bytes;
}

// The width of a text in the window's own font.
int textWidth(HWND window, const std::u16string& text) {
  // A fresh device context measures with its default font, so the window's own font is selected
  // first. A window that answers WM_GETFONT with null draws with that default, and then nothing is
  // selected. The previous font goes back before the context is released.
  const HDC dc = GetDC(window);
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
  const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32W(dc, asWide(text), static_cast<int>(text.size()), &size);
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(window, dc);
  return size.cx;
}

bool fileExists(const std::u16string& path) {
  return GetFileAttributesW(asWide(path)) != INVALID_FILE_ATTRIBUTES;
}

// A DROPFILES block in movable global memory, as the shell hands it over.
HDROP makeDrop(const std::vector<std::u16string>& paths) {
  // The paths follow one another, each ended by a null, and one more null ends the list. For the
  // paths "a" and "bc" that is a, 0, b, c, 0, 0: six characters, so 12 bytes behind the header.
  std::u16string list;
  for (const std::u16string& path : paths) {
    list += path;
    list.push_back(u'\0');
  }
  list.push_back(u'\0');
  const std::size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(char16_t);
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // pFiles is the offset of the list from the start of the block, here just behind the structure,
  // and fWide says that the list holds two-byte characters. With fWide left at zero the paths
  // would be read as single bytes.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(),
              list.size() * sizeof(char16_t));
  GlobalUnlock(memory);
  // The block is not freed here: it goes with WM_DROPFILES to the window, as a drop from the shell
  // does.
  return static_cast<HDROP>(memory);
}

// Clears the selection of the whole list, then selects `rows`. Index -1 addresses all items at
// once, and the mask limits the change to the selected bit, so the focus is left alone. With no
// rows the list ends up without a selection.
void selectOnly(HWND list, const std::vector<int>& rows) {
  LVITEMW clear{};
  clear.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  for (int row : rows) {
    LVITEMW item{};
    item.state = LVIS_SELECTED;
    item.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

// A real click on a column title (on its part in sight): the header notifies
// the list, the list the dialog.
void clickColumn(HWND dialog, HWND list, int column) {
  // Clicks the middle of the title's visible part. A column from 600 to 700 in a header 640 pixels
  // wide is clicked at (600 + 640) / 2 = 620, where the plain middle, 650, would lie outside the
  // window. The middle also keeps clear of the dividers, where a press resizes the column. The
  // column must be at least partly in sight.
  const HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT item{};
  SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  RECT shown{};
  GetClientRect(header, &shown);
  const LONG right = item.right < shown.right ? item.right : shown.right;
  const LPARAM point = MAKELPARAM((item.left + right) / 2, (item.top + item.bottom) / 2);
  // The three messages are queued in the order a real mouse gives them, and the pump then delivers
  // them, so the header turns press and release into a click by itself.
  PostMessageW(header, WM_MOUSEMOVE, 0, point);
  PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageW(header, WM_LBUTTONUP, 0, point);
  pumpMessages(dialog);
}

// Posts a press and a release to `target` and pumps until both are handled. The low word of lParam
// is the repeat count 1; the two top bits of the release say that the key was down and is now
// going up. When the key opens a modal window, the call returns after that window has closed, so
// such a key is typed inside withHelper.
void typeKey(HWND dialog, HWND target, WPARAM key) {
  SetFocus(target);
  PostMessageW(target, WM_KEYDOWN, key, 1);
  PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  pumpMessages(dialog);
}

// The helpers below answer, from a second thread, the modal windows that the
// dialog thread opens: they wait for the window, read it and answer it as a user would.
constexpr int kAttempts = 200;  // of 50 ms each

// Works for controls as well as for top-level windows, because both threads belong to one process.
// A text is cut after 255 characters.
std::u16string captionOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return fromWide(text, std::wcslen(text));
}

// A visible, owned #32770 window of the thread (so not the main dialog itself)
// that has, or lacks, the file-name field 1152.
struct DialogSearch {
  // True looks for a window with the file-name field, false for one without it, such as a message
  // box. The two kinds exclude each other, so one search cannot return the other's window.
  bool fileDialog = true;
  HWND found = nullptr;
};

// Called for each top-level window of the thread; FALSE ends the enumeration at the first match.
// The last comparison serves both kinds: a message box has no control 1152, so its answer is false
// and it matches when fileDialog is false.
BOOL CALLBACK findDialogWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<DialogSearch*>(parameter);
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wcscmp(name, L"#32770") == 0 && IsWindowVisible(window) &&
      GetWindow(window, GW_OWNER) != nullptr &&
      (GetDlgItem(window, 1152) != nullptr) == search->fileDialog) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Looks again every 50 ms, as the window appears some time after the action starts. The default
// 200 attempts give up after about 10 seconds, within the 15 that withHelper waits for one such
// search. Null means that no window came.
HWND waitForDialogWindow(DWORD thread, bool fileDialog, int attempts = kAttempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    DialogSearch search{fileDialog, nullptr};
    EnumThreadWindows(thread, findDialogWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
    Sleep(50);
  }
  return nullptr;
}

// The shell's file dialog: types a path into its file-name field and confirms
// it, or cancels; its title is kept.
struct FileDialogAnswer {
  // The caller fills the thread, the path, the button and the file type; the helper thread writes
  // the rest, which the test reads once withHelper is back. Tests fill the members by position, as
  // in {thread, path, IDOK, false, {}, 1}, so their order is part of the interface.
  DWORD dialogThread = 0;
  std::u16string path;
  WPARAM button = IDOK;
  bool answered = false;
  std::u16string title{};
  int fileType = -1;  // the index of the file type to choose first; -1 keeps the first
  std::u16string suggested{};  // what the name field held when the dialog came up
};

// The file-type list of the shell's file dialog.
constexpr int kFileTypeCombo = 1136;

// Reads the title and the suggested name before it types anything, since typing overwrites the
// suggestion. Without a dialog it returns with `answered` still false, which the tests assert on.
void answerFileDialogNow(FileDialogAnswer& answer) {
  const HWND fileDialog = waitForDialogWindow(answer.dialogThread, true);
  if (fileDialog == nullptr) return;
  answer.title = captionOf(fileDialog);
  answer.suggested = captionOf(GetDlgItem(fileDialog, 1152));
  if (answer.fileType >= 0) {
    const HWND types = GetDlgItem(fileDialog, kFileTypeCombo);
    // CB_SETCURSEL changes the list without telling its parent, so the notification a user's
    // choice would cause is sent by hand; without it the dialog would go on with the first type.
    SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(answer.fileType), 0);
    SendMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(kFileTypeCombo, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(types));
  }
  // The name is typed after the type is chosen, so a change of type cannot alter it any more. The
  // message is sent, so the field holds the path before the button is pressed.
  SendMessageW(GetDlgItem(fileDialog, 1152), WM_SETTEXT, 0,
               reinterpret_cast<LPARAM>(asWide(answer.path)));
  // Posted, because pressing the button may open a further question inside the file dialog. A sent
  // message would hold this thread until that question was closed, and this is the thread that has
  // to answer it.
  PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, static_cast<int>(answer.button))));
  // Set for a cancel too: it means that the dialog came and was answered, not that a path was
  // accepted.
  answer.answered = true;
}

DWORD WINAPI answerFileDialog(void* parameter) {
  answerFileDialogNow(*static_cast<FileDialogAnswer*>(parameter));
  return 0;
}

// A message box: its caption, text and icon are read, then `button` is pressed
// and the box is waited for to go.
struct MessageBoxAnswer {
  // Filled by position as well: thread, attempts, button. A test that expects no box sets a low
  // number of attempts, such as 20, and so waits one second instead of ten.
  DWORD dialogThread = 0;
  int attempts = kAttempts;
  WPARAM button = IDOK;
  bool answered = false;
  std::u16string caption{};
  std::u16string text{};
  HICON icon = nullptr;
};

// A message box is made of buttons and static controls. Other classes are passed over; a static
// with the icon style gives the icon, and the first other static with a text gives the message.
// TRUE keeps the enumeration going, so both are found in whatever order they come.
BOOL CALLBACK readMessageBoxChild(HWND child, LPARAM parameter) {
  auto* answer = reinterpret_cast<MessageBoxAnswer*>(parameter);
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  if (_wcsicmp(name, L"Static") != 0) return TRUE;
  if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    answer->icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
  } else if (answer->text.empty()) {
    answer->text = captionOf(child);
  }
  return TRUE;
}

// Everything is read before the button is pressed, as the box and its controls are gone soon
// after. If no box comes in time, `answered` stays false and the texts stay empty.
void answerMessageBoxNow(MessageBoxAnswer& answer) {
  const HWND box = waitForDialogWindow(answer.dialogThread, false, answer.attempts);
  if (box == nullptr) return;
  answer.caption = captionOf(box);
  EnumChildWindows(box, readMessageBoxChild, reinterpret_cast<LPARAM>(&answer));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer.button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, static_cast<int>(answer.button))));
  answer.answered = true;
  // Waits for the box to go, because the next search would otherwise find the same window again:
  // answerExport answers the replace question and right afterwards looks for the final box.
  for (int attempt = 0; attempt < kAttempts && IsWindow(box); ++attempt) Sleep(50);
}

DWORD WINAPI answerMessageBox(void* parameter) {
  answerMessageBoxNow(*static_cast<MessageBoxAnswer*>(parameter));
  return 0;
}

// The save dialog first, then, when asked for, its question whether to
// replace an existing file, then the message box that follows it.
struct ExportAnswer {
  // `replaces` is set when the chosen file exists already, so that the shell asks first. Left
  // false while a question does come, the question would be taken for the final box.
  FileDialogAnswer file;
  MessageBoxAnswer box;
  bool replaces = false;
  MessageBoxAnswer question{};
};

// Works through the windows in the order they open, each step waiting for its own window. A
// cancelled file dialog counts as answered, so the final box is looked for after a cancel too;
// that is how a test shows that none follows.
DWORD WINAPI answerExport(void* parameter) {
  auto* answer = static_cast<ExportAnswer*>(parameter);
  answerFileDialogNow(answer->file);
  if (answer->file.answered && answer->replaces) answerMessageBoxNow(answer->question);
  if (answer->file.answered) answerMessageBoxNow(answer->box);
  return 0;
}

// The context menu: its items are read (text and command), then the item
// `choose` (0-based; -1 closes the menu) is picked with the keyboard.
struct MenuAnswer {
  // `choose` counts the items the keyboard can reach, so separators do not count, while `items`
  // lists them as entries with an empty text.
  int choose = -1;
  bool answered = false;
  std::vector<std::pair<std::u16string, UINT>> items{};
};

// Waits for the popup window, asks it for its menu handle and reads all items before it presses a
// key, since the choice closes the menu. If no popup comes, `answered` stays false.
DWORD WINAPI answerMenu(void* parameter) {
  auto* answer = static_cast<MenuAnswer*>(parameter);
  const HWND popup = waitForPopupMenu();
  if (popup == nullptr) return 0;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    answer->items.emplace_back(fromWide(text, std::wcslen(text)), GetMenuItemID(menu, i));
  }
  if (answer->choose < 0) {
    PostMessageW(popup, WM_KEYDOWN, VK_ESCAPE, 1);
  } else {
    // A freshly opened menu has no item marked, so item n needs n + 1 presses of Down: choose 0
    // sends one, choose 2 sends three. Enter then picks the marked item.
    for (int i = 0; i <= answer->choose; ++i) PostMessageW(popup, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 1);
  }
  answer->answered = true;
  return 0;
}

// The shared system icon that a message box of that kind shows.
HICON systemIcon(LPCSTR id) { return LoadIconA(nullptr, id); }

// Runs `action` on this thread while `helper` answers what it opens.
void withHelper(LPTHREAD_START_ROUTINE helper, void* answer, const std::function<void()>& action) {
  // The helper must run before the action starts: the action opens a modal window and does not
  // return until somebody closes it.
  const HANDLE thread = CreateThread(nullptr, 0, helper, answer, 0, nullptr);
  action();
  // The helper writes its findings into the caller's object, so the call waits for the helper's
  // end before the test reads them. The limit keeps a stuck window from hanging the wait for good.
  WaitForSingleObject(thread, 15000);
  CloseHandle(thread);
}

// Opens the dialog and writes a test workbook, but loads nothing: tests of the empty dialog use
// the fixture as it is, the others call load(). Controls are driven with the messages a user's
// action would cause, and the outcome is compared with the row builders run on the same workbook.
class MainDialogTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    workbook = windowsPath(writeAccountWorkbook("account.xlsx"));
    OpenDialogTest::SetUp();
  }

  void load() {
    loadAndWait(dialog, state, workbook);
  }

  // TCM_SETCURSEL moves the tab without a notification, so TCN_SELCHANGE is sent by hand; without
  // it the dialog would keep showing the old page.
  void selectTab(int tab) {
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    sendNotify(dialog, state.tabs, TCN_SELCHANGE);
  }

  // Picks an item of the year list as the user does.
  void chooseYear(LRESULT item) {
    SendMessageW(state.yearCombo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kYearComboId, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(state.yearCombo));
  }

  std::u16string status() const { return windowText(GetDlgItem(dialog, kStatusId)); }

  // Every list against the builders' rows of `report` in the dialog's sort states.
  void expectTables(const Report& report) const {
    // The three lists here store their rows, so texts and row kinds are read back from the items
    // themselves. The three below serve their rows on demand and are checked by expectServed, in
    // the order the user's last column click left.
    EXPECT_EQ(listGrid(tableList(state, TableId::Summary)), rowsGrid(buildSummaryRows(report)));
    EXPECT_EQ(itemParamKinds(tableList(state, TableId::Summary)), rowsKinds(buildSummaryRows(report)));
    EXPECT_EQ(listGrid(tableList(state, TableId::Tax)), rowsGrid(buildTaxRows(report)));
    EXPECT_EQ(itemParamKinds(tableList(state, TableId::Tax)), rowsKinds(buildTaxRows(report)));
    EXPECT_EQ(listGrid(tableList(state, TableId::DividendCountries)),
              rowsGrid(buildDividendCountryRows(report)));
    expectServed(tableList(state, TableId::Symbols), buildSymbolRows(report, tableState(state, TableId::Symbols).sort));
    expectServed(tableList(state, TableId::Trades), buildTradeRows(report, tableState(state, TableId::Trades).sort));
    expectServed(tableList(state, TableId::CashFlows), buildCashRows(report, tableState(state, TableId::CashFlows).sort));
  }

  // Owner-data items carry no lParam: the kinds come from the dialog's rows.
  void expectServed(HWND list, const TableRows& expected) const {
    // Checks three things: the texts the list shows, the kind the dialog gives for each row, and
    // that the items' own lParam reads as Plain in every row. The last one would change if such a
    // list were filled with stored items.
    EXPECT_EQ(listGrid(list), rowsGrid(expected));
    std::vector<RowKind> kinds;
    for (std::size_t row = 0; row < rowCount(expected); ++row) {
      kinds.push_back(shownRowKind(state, list, static_cast<int>(row)));
    }
    EXPECT_EQ(kinds, rowsKinds(expected));
    EXPECT_EQ(itemParamKinds(list), std::vector<RowKind>(rowCount(expected), RowKind::Plain));
  }

  // Reads the field as the dialog does, through readAmount. A text that is no number becomes 0
  // here, so the helper suits fields whose content is known to be good.
  double fieldValue() const { return readAmount(windowText(state.valueEdit)).value_or(0); }

  std::u16string workbook;
};

// Fixes the state before any load: tab titles, status text, icon, font, list styles and empty
// lists. It ends with the commands that need data, which must do nothing when there is none.
TEST_F(MainDialogTest, OpensEmptyWithSevenTabsAndTheColumnsOfEveryTable) {
  ASSERT_EQ(SendMessageW(state.tabs, TCM_GETITEMCOUNT, 0, 0), kTabCount);
  for (int tab = 0; tab < kTabCount; ++tab) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(state.tabs, TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(fromWide(text, std::wcslen(text)), tabTitle(*pageOfTab(tab)));
  }
  EXPECT_EQ(status(), kNoDataStatus);
  EXPECT_NE(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(state.dialogFont, nullptr);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(state.symbolEdit, WM_GETFONT, 0, 0)),
            state.dialogFont);
  const struct {
    HWND list;
    bool ownerData;
  } lists[] = {{tableList(state, TableId::Summary), false},
               {tableList(state, TableId::Symbols), true},
               {tableList(state, TableId::Trades), true},
               {tableList(state, TableId::CashFlows), true},
               {tableList(state, TableId::Tax), false},
               {tableList(state, TableId::OpenPositions), true}};
  for (const auto& list : lists) {
    // The whole extended style is compared, so a surplus style fails as much as a missing one.
    EXPECT_EQ(SendMessageW(list.list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0),
              LVS_EX_DOUBLEBUFFER | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_LABELTIP);
    // Lists marked true ask the dialog for each cell, the others hold their own items. The rest of
    // the tests depend on this split, as expectTables reads row kinds differently for the two.
    EXPECT_EQ((GetWindowLongPtrW(list.list, GWL_STYLE) & LVS_OWNERDATA) != 0, list.ownerData);
    EXPECT_EQ(SendMessageW(list.list, LVM_GETITEMCOUNT, 0, 0), 0);
  }
  // The symbol filter, its label and "×" show from the start.
  EXPECT_TRUE(IsWindowVisible(state.symbolEdit));
  EXPECT_TRUE(IsWindowVisible(state.clearButton));
  EXPECT_TRUE(IsWindowVisible(FindWindowExW(dialog, nullptr, L"Static", L"&Symbol:")));
  // Nothing is loaded: recalculating and copying change nothing.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(SendMessageW(tableList(state, TableId::Summary), LVM_GETITEMCOUNT, 0, 0), 0);
  // A marker on the clipboard shows whether a copy happened: an unwanted copy, even of nothing,
  // would replace it.
  putClipboardMarker(u"marker");
  copyRows(state, tableList(state, TableId::Summary), true);
  EXPECT_EQ(clipboardUnicodeText(), u"marker");
}

// The dialog's font and brushes live as long as its window: closing it frees
// them, whoever owns the dialog's state.
TEST_F(MainDialogTest, TheFontAndTheBrushesGoWithTheWindow) {
  // The raw handles are copied while the window lives, because the state's own members are null
  // after the close and could no longer be asked about.
  const HGDIOBJ objects[] = {state.dialogFont.get(), state.ctlBrush.get(), state.fieldBrush.get()};
  // GetObjectType gives 0 for a handle that names no object. Nonzero here and zero below show that
  // the objects themselves were freed, not just forgotten.
  for (const HGDIOBJ object : objects) EXPECT_NE(GetObjectType(object), 0u);
  DestroyWindow(dialog);
  // The window is gone, so the fixture's handle is cleared with it.
  dialog = nullptr;
  EXPECT_EQ(state.dialogFont.get(), nullptr);
  EXPECT_EQ(state.ctlBrush.get(), nullptr);
  EXPECT_EQ(state.fieldBrush.get(), nullptr);
  for (const HGDIOBJ object : objects) EXPECT_EQ(GetObjectType(object), 0u);
}

// Every column of the five tables as the list views hold them before the
// first fill: title, starting width in pixels, alignment.
TEST_F(MainDialogTest, EveryListStartsWithItsColumns) {
  struct Column {
    std::u16string title;
    int width;
    bool right;
  };
  const struct {
    HWND list;
    std::vector<Column> columns;
  } tables[] = {
      {tableList(state, TableId::Summary), {{u"Opis", 210, false}, {u"Warto\u015b\u0107", 130, true}}},
      {tableList(state, TableId::Symbols),
       {{u"Symbol", 80, false},
        {u"Transakcje", 70, true},
        {u"Gross P/L", 90, true},
        {u"Prowizje", 80, true},
        {u"Swap", 70, true},
        {u"Net P/L", 90, true},
        {u"Dywidendy", 90, true},
        {u"Razem", 95, true}}},
      {tableList(state, TableId::Trades),
       {{u"Data zamkni\u0119cia", 100, false},
        {u"Symbol", 80, false},
        {u"Typ", 50, false},
        {u"Gross P/L", 90, true},
        {u"Prowizja", 80, true},
        {u"Swap", 70, true},
        {u"Net P/L", 90, true}}},
      {tableList(state, TableId::CashFlows),
       {{u"Data", 90, false}, {u"Typ", 150, false}, {u"Symbol", 80, false}, {u"Kwota", 100, true}}},
      {tableList(state, TableId::Tax),
       {{u"Rok", 44, false},
        {u"P/L pozycji", 90, true},
        {u"Straty odlicz.", 88, true},
        {u"Podstawa", 90, true},
        {u"Belka 19%", 84, true},
        {u"Dyw. brutto", 90, true},
        {u"Potr\u0105cono", 80, true},
        {u"Dop\u0142ata dyw.", 88, true},
        {u"\u0141\u0105cznie", 86, true},
        {u"", 0, false}}},
  };
  for (const auto& table : tables) {
    // The count is asserted, not just expected, so that the loop below reads no column that is
    // missing.
    ASSERT_EQ(listColumnCount(table.list), static_cast<int>(table.columns.size()));
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      wchar_t title[64] = {};
      LVCOLUMNW column{};
      column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
      column.pszText = title;
      column.cchTextMax = 64;
      ASSERT_TRUE(SendMessageW(table.list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
      const Column& expected = table.columns[i];
      EXPECT_EQ(fromWide(title, std::wcslen(title)), expected.title) << i;
      EXPECT_EQ(column.cx, expected.width) << wideToUtf8(expected.title);
      // The format holds other bits besides the alignment, such as those for images, so the mask
      // takes out the part that is compared.
      EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, expected.right ? LVCFMT_RIGHT : LVCFMT_LEFT)
          << wideToUtf8(expected.title);
      // The subitem number ties a column to its cell: a wrong one would show another column's text
      // under a right title.
      EXPECT_EQ(column.iSubItem, static_cast<int>(i));
    }
  }
}

TEST_F(MainDialogTest, LoadingFillsEveryTableYearListValueAndStatusAsTheBuildersDo) {
  load();
  // The workbook is read a second time, apart from the dialog, so the expected values do not come
  // from the state under test. Year 0 stands for the whole history in the calls that follow.
  const Statement statement = loadStatement(workbook);
  const double automatic = estimatePortfolioValue(statement, 0);
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_EQ(windowText(state.valueEdit), portfolioValueText(automatic));
  const Report report = expectedReport(workbook, automatic, u"", 0);
  expectTables(report);
  EXPECT_EQ(status(), statusText(report, statement));
  const std::vector<std::u16string> years = yearListItems(statement);
  ASSERT_EQ(SendMessageW(state.yearCombo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(years.size()));
  for (std::size_t i = 0; i < years.size(); ++i) {
    EXPECT_EQ(comboItemText(state.yearCombo, static_cast<int>(i)), years[i]);
  }
  EXPECT_EQ(SendMessageW(state.yearCombo, CB_GETCURSEL, 0, 0), 0);
  // The tax table's empty last column fills the room up to the list's right edge.
  SetWindowPos(dialog, nullptr, 0, 0, 1500, 900, SWP_NOMOVE | SWP_NOZORDER);
  // The recalculation after the resize fits the columns to the new width, and the list has room to
  // spare at 1500 pixels.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  int taxWidth = 0;
  for (WPARAM column = 0; column < 10; ++column) {
    taxWidth += static_cast<int>(SendMessageW(tableList(state, TableId::Tax), LVM_GETCOLUMNWIDTH, column, 0));
  }
  RECT taxClient{};
  GetClientRect(tableList(state, TableId::Tax), &taxClient);
  // A client rectangle starts at 0, so its right edge is its width. The ten widths must add up to
  // exactly that: less leaves a gap beside the last column, more brings a horizontal scroll bar.
  EXPECT_EQ(taxWidth, taxClient.right);
  // No title is cut short: each column holds its title in the header's font
  // with the header's margins on both sides.
  const HWND taxHeader = reinterpret_cast<HWND>(SendMessageW(tableList(state, TableId::Tax), LVM_GETHEADER, 0, 0));
  const std::vector<std::u16string> taxTitles = listColumnTitles(tableList(state, TableId::Tax));
  ASSERT_EQ(taxTitles.size(), 10u);
  // Stops before the last column, the filler without a title, whose width is simply what is left
  // over.
  for (std::size_t column = 0; column + 1 < taxTitles.size(); ++column) {
    EXPECT_GE(SendMessageW(tableList(state, TableId::Tax), LVM_GETCOLUMNWIDTH, column, 0),
              textWidth(taxHeader, taxTitles[column]) +
                  2 * SendMessageW(taxHeader, HDM_GETBITMAPMARGIN, 0, 0))
        << wideToUtf8(taxTitles[column]);
  }
  // The 700-character symbol comes back whole from the owner-data list.
  bool foundLong = false;
  for (const auto& row : listGrid(tableList(state, TableId::Symbols))) foundLong = foundLong || row[0] == kLongSymbol;
  EXPECT_TRUE(foundLong);
}

TEST_F(MainDialogTest, ADropLoadsEveryFileAndAFailedLoadLeavesThePreviousWorkbookWorking) {
  // The name has a Polish letter, given as its two UTF-8 bytes, so the status line below also
  // shows that the name survives the way from path to window.
  const std::u16string other = windowsPath(testTempPath("wyci\xc4\x85g.csv"));
  writeTextToFile(wideToUtf8(other), "plain text");
  // Nothing loaded yet: the field stays empty and the status names the file.
  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({other})), 0);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(windowText(state.fileEdit), u"");
  EXPECT_EQ(status(), u"Nie mo\u017cna otworzy\u0107 pliku XLSX. (wyci\u0105g.csv)");
  EXPECT_FALSE(isLoaded(state.statement));

  // Every dropped file is read: one that is no export fails the whole drop.
  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({workbook, other, other})), 0);
  // The good workbook comes first in this drop and the bad file twice after it, so a load that
  // kept what it had read before the failure would leave the field filled.
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(windowText(state.fileEdit), u"");
  EXPECT_EQ(status(), u"Nie mo\u017cna otworzy\u0107 pliku XLSX. (wyci\u0105g.csv)");
  EXPECT_FALSE(isLoaded(state.statement));

  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({workbook})), 0);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_TRUE(isLoaded(state.statement));
  // The value is taken from the field, as the load has put its own estimate there and the report
  // depends on it.
  const Report report = expectedReport(workbook, fieldValue(), u"", 0);
  expectTables(report);
  // The number of years is kept to compare it after the failed load, which must not refill the
  // list.
  const LRESULT years = SendMessageW(state.yearCombo, CB_GETCOUNT, 0, 0);

  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({other})), 0);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_EQ(status(), u"Nie mo\u017cna otworzy\u0107 pliku XLSX. (wyci\u0105g.csv)");
  expectTables(report);
  EXPECT_EQ(SendMessageW(state.yearCombo, CB_GETCOUNT, 0, 0), years);
  // These controls could stay disabled if a failed load did not undo what its start did, so each
  // is looked at after the failure.
  for (const int id : {kValueEditId, kRecalcButtonId, kYearComboId, kExportButtonId,
                       kSymbolEditId, kClearButtonId}) {
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, id))) << id;
  }
  // The previous workbook still answers the year, the filter and "Przelicz".
  chooseYear(1);
  // Item 0 of the list is the whole history, so item 1 is the first single year.
  const std::int32_t year = yearOfItem(1, comboItemText(state.yearCombo, 1));
  expectTables(expectedReport(workbook, fieldValue(), u"", year));
  SendMessageW(state.symbolEdit, WM_CHAR, u'k', 1);
  expectTables(expectedReport(workbook, fieldValue(), u"k", year));
  SendMessageW(dialog, WM_COMMAND, kRecalcButtonId, 0);
  // A successful recalculation writes the ordinary status text and so replaces the message of the
  // failed load.
  EXPECT_EQ(status(), statusText(state.report, loadStatement(workbook)));
}

TEST_F(MainDialogTest, ADroppedPathLongerThan1039CharactersIsTakenWhole) {
  std::filesystem::path folder = std::filesystem::path(testTempFolder());
  // Six folder names of 200 characters, "aaa..." to "fff...", give a path of more than 1200
  // characters, while each name stays under the 255 a file system allows for one.
  for (int i = 0; i < 6; ++i) folder /= std::string(200, static_cast<char>('a' + i));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path target = folder / "account.xlsx";
  // Uses the same error object as the folder creation and sets it anew, so the single check below
  // covers both steps: without the folders the copy fails.
  std::filesystem::copy_file(std::filesystem::path(asWide(workbook)), target, error);
  ASSERT_FALSE(error) << error.message();
  std::u16string longPath = windowsPath(wideToUtf8(fromWide(target.c_str(), target.native().size())));
  // Makes sure that the path really has the length the test is about, whatever the temporary
  // folder is called.
  ASSERT_GT(longPath.size(), 1200u);
  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({longPath})), 0);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(windowText(state.fileEdit), longPath);
  EXPECT_TRUE(isLoaded(state.statement)) << wideToUtf8(status());
}

// Every recalculation ends by writing the status line once: counting its
// WM_SETTEXT counts the recalculations.
LRESULT CALLBACK countSetText(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR count) {
  // Counts and then hands the message on, so the status line still gets its text and can be
  // compared as usual.
  if (message == WM_SETTEXT) ++*reinterpret_cast<int*>(count);
  return DefSubclassProc(window, message, wParam, lParam);
}

// Types "ko.u" one character at a time and compares the tables for each prefix: k, ko, ko. and
// ko.u. The dot is an ordinary character of a symbol here. The count rules out both a missed
// recalculation and a second one for the same key.
TEST_F(MainDialogTest, TheSymbolFilterRecomputesOncePerCharacterAndTheClearButtonOnce) {
  load();
  selectTab(1);
  const double value = fieldValue();
  const HWND statusLine = GetDlgItem(dialog, kStatusId);
  // This local is written through the pointer given to the subclass, so the subclass has to be
  // removed before the test returns. It is set after load(), so the load's own status texts are
  // not counted.
  int recalculations = 0;
  ASSERT_TRUE(
      SetWindowSubclass(statusLine, countSetText, 1, reinterpret_cast<DWORD_PTR>(&recalculations)));
  std::u16string typed;
  for (char16_t c : std::u16string(u"ko.u")) {
    // Reset for each character, so the check below is about this key alone.
    recalculations = 0;
    SendMessageW(state.symbolEdit, WM_CHAR, c, 1);
    pumpMessages(dialog);
    typed.push_back(c);
    EXPECT_EQ(recalculations, 1) << wideToUtf8(typed);
    EXPECT_EQ(windowText(state.symbolEdit), typed);
    expectTables(expectedReport(workbook, value, typed, 0));
  }
  // With a filter set the value is never replaced, whichever year is chosen.
  chooseYear(1);
  // Without a filter and with an automatic value in the field, another year would bring its own
  // estimate. Under a filter the number has to stay.
  EXPECT_EQ(fieldValue(), value);
  chooseYear(0);

  recalculations = 0;
  SendMessageW(state.clearButton, BM_CLICK, 0, 0);
  pumpMessages(dialog);
  EXPECT_EQ(recalculations, 1);
  EXPECT_EQ(windowText(state.symbolEdit), u"");
  // Clearing puts the focus back into the field, so the user can type the next symbol at once.
  EXPECT_EQ(GetFocus(), state.symbolEdit);
  expectTables(expectedReport(workbook, value, u"", 0));
  RemoveWindowSubclass(statusLine, countSetText, 1);
}

Rect asRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

TEST_F(MainDialogTest, EveryRecalculationLosesTheSelectionAndTheScroll) {
  load();
  // The order is that of the tabs: the index is used both to select the page and to pick its list.
  const HWND lists[] = {tableList(state, TableId::Summary), tableList(state, TableId::Symbols), tableList(state, TableId::Trades), tableList(state, TableId::CashFlows),
                        tableList(state, TableId::Tax)};
  for (int tab = 0; tab < 5; ++tab) {
    selectTab(tab);
    const HWND list = lists[tab];
    // A low list, so that every table has rows below its first page.
    const Rect place = asRect(childRect(dialog, list));
    // The list alone is made lower. The dialog's size does not change, so nothing lays it out
    // again before the checks.
    SetWindowPos(list, nullptr, 0, 0, rectWidth(place), 90, SWP_NOMOVE | SWP_NOZORDER);
    const LRESULT rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    // Without more rows than fit on a page there would be no scroll to lose, and the check for the
    // top row would prove nothing.
    ASSERT_GT(rows, SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0)) << tab;
    selectOnly(list, {1});
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows - 1), FALSE);
    pumpMessages(dialog);
    // Confirms that the list is scrolled before the recalculation, so the 0 found afterwards is a
    // change.
    ASSERT_GT(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0) << tab;
    ASSERT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    SendMessageW(dialog, WM_COMMAND, kRecalcButtonId, 0);
    pumpMessages(dialog);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1)
        << tab;
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 0) << tab;
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), rows) << tab;
  }
}

TEST_F(MainDialogTest, AYearFollowsTheEstimateUntilTheUserTypesAValueAndEnterRecomputes) {
  load();
  const Statement statement = loadStatement(workbook);
  const std::vector<std::int32_t> years = statementYears(statement);
  // The test needs two single years, items 1 and 2 of the list.
  ASSERT_GE(years.size(), 2u);
  // Item 0 is the whole history, so item 2 belongs to years[1] and, further down, item 1 to
  // years[0].
  chooseYear(2);
  const double estimate = estimatePortfolioValue(statement, years[1]);
  EXPECT_EQ(windowText(state.valueEdit), portfolioValueText(estimate));
  expectTables(expectedReport(workbook, estimate, u"", years[1]));

  // The user's own value, confirmed with the Enter key, stays for every year.
  setWindowText(state.valueEdit, u"1234,50");
  typeKey(dialog, state.valueEdit, VK_RETURN);
  // The comma is the decimal sign: "1234,50" is read as 1234.5.
  EXPECT_EQ(state.report.portfolioValue, 1234.5);
  expectTables(expectedReport(workbook, 1234.5, u"", years[1]));
  chooseYear(1);
  // With a value of the user's own in the field, the change of year neither replaces it with an
  // estimate nor writes it anew.
  EXPECT_EQ(windowText(state.valueEdit), u"1234,50");
  expectTables(expectedReport(workbook, 1234.5, u"", years[0]));

  // "Przelicz" reads the field as the builders read it, and leaves its text alone.
  setWindowText(state.valueEdit, u"1 234,50");
  SendMessageW(GetDlgItem(dialog, kRecalcButtonId), BM_CLICK, 0, 0);
  // The space groups the thousands, so "1 234,50" is the same number as before. The field keeps
  // the text exactly as typed, with its space.
  EXPECT_EQ(state.report.portfolioValue, 1234.5);
  EXPECT_EQ(windowText(state.valueEdit), u"1 234,50");
}

TEST_F(MainDialogTest, EscapeEndsTheDialog) {
  load();
  ASSERT_TRUE(IsWindowVisible(dialog));
  // Moves the recorded end of the work back by the whole waiting time, so the Escape below comes
  // late enough to count, and the test need not sleep.
  state.workEndedAt = GetTickCount64() - kEscapeAfterWorkMs;  // the load ended a while ago
  typeKey(dialog, state.valueEdit, VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(MainDialogTest, TheCloseBoxEndsTheDialog) {
  SendMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(dialog));
}

TEST_F(MainDialogTest, ColumnClicksSortTheThreeSortedTablesAndNothingElse) {
  load();
  // A filter that leaves out the 700-character symbol.
  setWindowText(state.symbolEdit, u".");
  const Report report = state.report;
  // The row count is fixed so that a filter matching other symbols than meant is noticed before
  // any click.
  ASSERT_EQ(report.symbols.size(), 3u);
  struct Click {
    int tab;
    int column;
    SortState expected;
  };
  // Each row is one click and the sort it must leave. A second click on the same column turns the
  // direction round; a click on another column starts with that column's own first direction,
  // which is descending for the amounts of "Symbole" but ascending for its names and for the other
  // two tables.
  const Click clicks[] = {
      {1, 5, {5, false}},  // "Net P/L": largest first
      {1, 5, {5, true}},   // again: smallest first
      {1, 0, {0, true}},   // "Symbol": A to Z
      {1, 7, {7, false}},  // "Razem": largest absolute total first
      {2, 0, {0, true}},   // "Data zamknięcia": oldest first
      {2, 0, {0, false}},
      {2, 1, {1, true}},
      {3, 3, {3, true}},   // "Kwota"
      {3, 3, {3, false}},
  };
  for (const Click& click : clicks) {
    selectTab(click.tab);
    const HWND list = click.tab == 1 ? tableList(state, TableId::Symbols) : click.tab == 2 ? tableList(state, TableId::Trades)
                                                                          : tableList(state, TableId::CashFlows);
    clickColumn(dialog, list, click.column);
    const SortState now = click.tab == 1 ? tableState(state, TableId::Symbols).sort : click.tab == 2 ? tableState(state, TableId::Trades).sort
                                                                              : tableState(state, TableId::CashFlows).sort;
    // Column and direction are compared one by one, so a failure says which of the two is wrong.
    EXPECT_EQ(now.column, click.expected.column) << click.tab << "/" << click.column;
    EXPECT_EQ(now.ascending, click.expected.ascending) << click.tab << "/" << click.column;
  }
  // After all clicks each table is compared in its final order, so a click that changed the stored
  // sort but not the rows shown fails here.
  expectTables(report);

  // These two tables have a fixed order. Their cells are kept, their titles clicked, and the cells
  // must come out unchanged.
  const CellGrid summary = listGrid(tableList(state, TableId::Summary));
  const CellGrid tax = listGrid(tableList(state, TableId::Tax));
  selectTab(0);
  clickColumn(dialog, tableList(state, TableId::Summary), 1);
  selectTab(4);
  clickColumn(dialog, tableList(state, TableId::Tax), 0);
  EXPECT_EQ(listGrid(tableList(state, TableId::Summary)), summary);
  EXPECT_EQ(listGrid(tableList(state, TableId::Tax)), tax);

  // The keys survive a new load: the same column flips the kept direction.
  load();
  selectTab(3);
  clickColumn(dialog, tableList(state, TableId::CashFlows), 3);
  // The last click above left column 3 descending, so one more click on it turns it to ascending.
  EXPECT_TRUE(tableState(state, TableId::CashFlows).sort.ascending);
}

TEST_F(MainDialogTest, TypingInAnOwnerDataListSelectsTheRowThatBeginsSo) {
  load();
  selectTab(1);
  SetFocus(tableList(state, TableId::Symbols));
  // Taken once, as selecting a row does not change the order; the selected row's number then leads
  // straight to its symbol.
  const CellGrid shown = listGrid(tableList(state, TableId::Symbols));
  // Typed small, shown capital: the Polish letter without case as well.
  const struct {
    char16_t typed;
    char16_t shown;
  } letters[] = {{u'q', u'Q'}, {u's', u'S'}, {u'\u017c', u'\u017b'}};
  for (const auto& letter : letters) {
    SendMessageW(tableList(state, TableId::Symbols), WM_CHAR, letter.typed, 1);
    pumpMessages(dialog);
    const LRESULT selected =
        SendMessageW(tableList(state, TableId::Symbols), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
    // An owner-data list cannot search rows it does not hold and asks the dialog instead. Without
    // an answer nothing is selected and the result is -1, which must not be used as an index
    // below.
    ASSERT_GE(selected, 0) << static_cast<int>(letter.typed);
    EXPECT_EQ(shown[static_cast<std::size_t>(selected)][0][0], letter.shown);
    Sleep(1100);  // the list starts a new search after a pause
  }
}

TEST_F(MainDialogTest, ADoubleClickOnASymbolShowsItsTrades) {
  load();
  selectTab(1);
  // Kept to show at the end that setting and clearing the filter brings back the same rows in the
  // same order.
  const CellGrid before = listGrid(tableList(state, TableId::Symbols));
  sendNotify(dialog, tableList(state, TableId::Symbols), NM_DBLCLK);  // nothing selected: nothing happens
  EXPECT_EQ(windowText(state.symbolEdit), u"");
  EXPECT_EQ(state.currentTab, 1);

  // One symbol with a letter outside ASCII and one of 700 characters: both must reach the filter
  // field unchanged, or the trades shown would not match.
  for (const std::u16string& symbol : {std::u16string(u"\u017bYWIEC.PL"), kLongSymbol}) {
    int row = -1;
    const CellGrid shown = listGrid(tableList(state, TableId::Symbols));
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i][0] == symbol) row = static_cast<int>(i);
    }
    ASSERT_GE(row, 0);
    selectOnly(tableList(state, TableId::Symbols), {row});
    sendNotify(dialog, tableList(state, TableId::Symbols), NM_DBLCLK);
    EXPECT_EQ(windowText(state.symbolEdit), symbol);
    EXPECT_EQ(state.currentTab, 2);
    // The tab control itself must have moved too, not just the page behind it, or the marked tab
    // and the visible list would disagree.
    EXPECT_EQ(SendMessageW(state.tabs, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(IsWindowVisible(tableList(state, TableId::Trades)));
    EXPECT_FALSE(IsWindowVisible(tableList(state, TableId::Symbols)));
    expectTables(expectedReport(workbook, fieldValue(), symbol, 0));
    // The filter has left only the current symbol in the list, so it is cleared before the next
    // turn looks for another one.
    setWindowText(state.symbolEdit, u"");
    selectTab(1);
  }
  EXPECT_EQ(listGrid(tableList(state, TableId::Symbols)), before);
}

TEST_F(MainDialogTest, CopyingPutsTheSelectedOrAllRowsOnTheClipboard) {
  load();
  const Report report = state.report;
  // A double click copies the selected rows of every table but "Symbole".
  selectOnly(tableList(state, TableId::Summary), {0, 4});
  putClipboardMarker(u"marker");
  sendNotify(dialog, tableList(state, TableId::Summary), NM_DBLCLK);
  const TableRows summary = buildSummaryRows(report);
  // Rows 0 and 4 do not touch each other, so a copy that took the range between the first and the
  // last selected row would be noticed.
  EXPECT_EQ(clipboardUnicodeText(), clipboardText({rowCells(summary, 0), rowCells(summary, 4)}));

  // The rows are built in the table's current sort, as the row numbers selected below count the
  // rows as shown.
  const TableRows trades = buildTradeRows(report, tableState(state, TableId::Trades).sort);
  selectOnly(tableList(state, TableId::Trades), {1, 2, 5});
  sendNotify(dialog, tableList(state, TableId::Trades), NM_DBLCLK);
  EXPECT_EQ(clipboardUnicodeText(),
            clipboardText({rowCells(trades, 1), rowCells(trades, 2), rowCells(trades, 5)}));

  // "Kopiuj wszystkie" from the context menu, chosen with the keyboard.
  selectTab(4);
  // The keys are queued before the menu exists. NM_RCLICK then opens the menu, whose own message
  // loop takes them from the queue: Down twice marks the second item, Enter picks it. Posted
  // afterwards they would come too late, as the notification does not return while the menu is
  // open.
  PostMessageW(dialog, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(dialog, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(dialog, WM_KEYDOWN, VK_RETURN, 1);
  sendNotify(dialog, tableList(state, TableId::Tax), NM_RCLICK);
  // The picked item may reach the dialog as a posted command, so the queue is emptied before the
  // clipboard is read.
  pumpMessages(dialog);
  const std::u16string tax = clipboardUnicodeText();
  EXPECT_EQ(tax, clipboardText(rowsGrid(buildTaxRows(report))));
  EXPECT_NE(tax.find(u"\t\n"), std::u16string::npos);  // the empty tenth column

  // The 700-character symbol is copied whole.
  copyRows(state, tableList(state, TableId::Symbols), true);
  EXPECT_NE(clipboardUnicodeText().find(kLongSymbol + u"\t"), std::u16string::npos);

  // Nothing selected: the clipboard keeps what it held.
  putClipboardMarker(u"marker");
  // An empty row list makes selectOnly clear the selection, so the double click finds nothing to
  // copy.
  selectOnly(tableList(state, TableId::CashFlows), {});
  sendNotify(dialog, tableList(state, TableId::CashFlows), NM_DBLCLK);
  EXPECT_EQ(clipboardUnicodeText(), u"marker");
}

TEST_F(MainDialogTest, EachTabExportsItsTableAndTheChartTabNone) {
  load();
  const Report report = state.report;
  const struct {
    int tab;
    TableId table;
    TableRows rows;
  } tabs[] = {{0, TableId::Summary, buildSummaryRows(report)},
              {1, TableId::Symbols, buildSymbolRows(report, tableState(state, TableId::Symbols).sort)},
              {2, TableId::Trades, buildTradeRows(report, tableState(state, TableId::Trades).sort)},
              {3, TableId::CashFlows, buildCashRows(report, tableState(state, TableId::CashFlows).sort)},
              {4, TableId::Tax, buildTaxRows(report)}};
  for (const auto& tab : tabs) {
    selectTab(tab.tab);
    const std::u16string path = windowsPath(testTempPath("export-" + std::to_string(tab.tab) + ".csv"));
    // exportTable picks the list by the current tab, so the file shows both that the right table
    // was chosen and that its bytes are right.
    ASSERT_TRUE(writeTableCsv(state, exportTable(state), path));
    EXPECT_EQ(readFile(path), csvExportBytes(columnTitles(tab.table), rowsGrid(tab.rows)))
        << tab.tab;
  }
  selectTab(5);
  // Tab 5 is the chart, which has no rows. A null list is the answer that makes the export button
  // show a message instead of a save dialog.
  EXPECT_EQ(exportTable(state), nullptr);
}

TEST_F(MainDialogTest, AnEmptyTableExportsItsTitleLineOnly) {
  const std::u16string path = windowsPath(testTempPath("empty-tax.csv"));
  ASSERT_TRUE(writeTableCsv(state, tableList(state, TableId::Tax), path));
  EXPECT_EQ(readFile(path), csvExportBytes(columnTitles(TableId::Tax), {}));
  // The last title of the tax table is empty, so its line ends with the separator and then the
  // line break. The line would lack that last semicolon if empty titles were left out.
  EXPECT_EQ(readFile(path).substr(readFile(path).size() - 3), ";\r\n");
}

// A pipe whose reader goes away without reading: the export is opened, but
// its bytes cannot be written. The thread's result tells that the export did
// connect, so the failure is the write's and not the open's.
DWORD WINAPI dropPipeReader(void* pipe) {
  // A client may connect between the creation of the pipe and this call. ConnectNamedPipe then
  // fails with ERROR_PIPE_CONNECTED, which means a connection all the same.
  const bool connected = ConnectNamedPipe(static_cast<HANDLE>(pipe), nullptr) ||
                         GetLastError() == ERROR_PIPE_CONNECTED;
  // Leaves the writer time to open the pipe and begin its write; closing the only reader then
  // breaks that write. This thread closes the pipe handle, so the test itself does not.
  Sleep(200);
  CloseHandle(static_cast<HANDLE>(pipe));
  return connected ? 1 : 0;
}

TEST_F(MainDialogTest, AnExportThatCannotBeOpenedOrWrittenFails) {
  load();
  const std::u16string missingFolder = windowsPath(testTempPath("no-such-folder/out.csv"));
  EXPECT_FALSE(writeTableCsv(state, tableList(state, TableId::Summary), missingFolder));
  // The export must not create the missing folder or leave a file there.
  EXPECT_FALSE(fileExists(missingFolder));

  // The process id keeps the name apart from that of another test run on the same machine.
  const std::u16string pipeName =
      u"\\\\.\\pipe\\tavren-export-" + utf8ToWide(std::to_string(GetCurrentProcessId()));
  // Inbound means that the server end reads and the client end, here the export, writes. The
  // single instance allows for one client.
  const HANDLE pipe = CreateNamedPipeW(asWide(pipeName), PIPE_ACCESS_INBOUND,
                                       PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  const HANDLE reader = CreateThread(nullptr, 0, dropPipeReader, pipe, 0, nullptr);
  EXPECT_FALSE(writeTableCsv(state, tableList(state, TableId::Trades), pipeName));
  ASSERT_EQ(WaitForSingleObject(reader, 5000), WAIT_OBJECT_0);
  DWORD connected = 0;
  GetExitCodeThread(reader, &connected);
  // Without this check the test would also pass if the export failed to open the pipe, which is
  // the case already covered above.
  EXPECT_EQ(connected, 1u);
  CloseHandle(reader);
}

// A filter in force is always in sight: the field, its label and "×" show on
// every tab, before and after a load.
TEST_F(MainDialogTest, TabsShowTheirPageAndTheFilterOnEveryTab) {
  const HWND label = FindWindowExW(dialog, nullptr, L"Static", L"&Symbol:");
  ASSERT_NE(label, nullptr);
  for (const HWND part : {label, state.symbolEdit, state.clearButton}) {
    EXPECT_TRUE(IsWindowVisible(part));
  }
  load();
  // Pairs each list with its page, so that for every tab all lists are checked: the right one must
  // show and the others must be hidden.
  const std::pair<HWND, Page> pages[] = {
      {tableList(state, TableId::Summary), Page::Summary}, {tableList(state, TableId::Symbols), Page::Symbols},
      {tableList(state, TableId::Trades), Page::Trades},    {tableList(state, TableId::CashFlows), Page::CashFlows},
      {tableList(state, TableId::Tax), Page::Tax},         {tableList(state, TableId::OpenPositions), Page::OpenPositions}};
  for (int tab = 0; tab < kTabCount; ++tab) {
    selectTab(tab);
    // The state's own tab number must follow the control, as the export chooses its table by the
    // current tab.
    EXPECT_EQ(state.currentTab, tab);
    for (const auto& [list, page] : pages) {
      EXPECT_EQ(IsWindowVisible(list) != FALSE, isPageShown(page, tab))
          << tab << "/" << static_cast<int>(page);
    }
    EXPECT_TRUE(IsWindowVisible(label)) << tab;
    EXPECT_TRUE(IsWindowVisible(state.symbolEdit)) << tab;
    EXPECT_TRUE(IsWindowVisible(state.clearButton)) << tab;
  }
}

// A filter typed on "Symbole" is seen on "Podsumowanie", its tax is said to
// cover the filtered trades only, and "×" there clears it.
TEST_F(MainDialogTest, AFilterSetOnOnePageIsSeenAndClearedOnAnother) {
  load();
  selectTab(1);
  setWindowText(state.symbolEdit, u"abc");
  pumpMessages(dialog);
  // Makes sure that the filter is in force before the other page is looked at.
  ASSERT_TRUE(state.report.symbolFiltered);
  selectTab(0);
  EXPECT_TRUE(IsWindowVisible(state.symbolEdit));
  EXPECT_EQ(windowText(state.symbolEdit), u"abc");
  // The filter also limits the tax figure, so the status line has to name it as filtered. The
  // label goes again with the filter, as the last checks show.
  EXPECT_NE(status().find(kFilteredTaxLabel), std::u16string::npos) << wideToUtf8(status());
  ASSERT_TRUE(IsWindowVisible(state.clearButton));
  SendMessageW(state.clearButton, BM_CLICK, 0, 0);
  pumpMessages(dialog);
  EXPECT_EQ(windowText(state.symbolEdit), u"");
  EXPECT_FALSE(state.report.symbolFiltered);
  EXPECT_EQ(status().find(kFilteredTaxLabel), std::u16string::npos);
  expectTables(expectedReport(workbook, fieldValue(), u"", 0));
}

// The 2021 loss of the test account covers the 2022 gain: choosing 2022 shows
// the row the whole history computes, with the loss deducted, in the tax
// table, its SUMA row, the open losses, the summary and the status line.
TEST_F(MainDialogTest, AChosenYearShowsItsTaxAsTheWholeHistoryOwesIt) {
  load();
  // A copy, because the year chosen below replaces state.report. The expected figures must come
  // from the report of the whole history.
  const Report all = state.report;
  const CellGrid allTax = listGrid(tableList(state, TableId::Tax));
  const auto row2022 =
      std::find_if(allTax.begin(), allTax.end(), [](const auto& row) { return row[0] == u"2022"; });
  ASSERT_NE(row2022, allTax.end());
  // Points into `all`, which lives until the end of the test.
  const TaxYear* expected = nullptr;
  for (const TaxYear& year : all.tax.years) {
    if (year.year == 2022) expected = &year;
  }
  ASSERT_NE(expected, nullptr);
  // The case is worth testing only if 2022 uses part of an earlier loss; otherwise the year
  // computed by itself would give the same tax.
  ASSERT_GT(expected->lossDeducted, 0);

  // Finds the year by its text, so the test does not depend on its place in the list.
  const LRESULT item =
      SendMessageW(state.yearCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(L"2022"));
  ASSERT_GE(item, 0);
  chooseYear(item);
  pumpMessages(dialog);

  const CellGrid tax = listGrid(tableList(state, TableId::Tax));
  ASSERT_GE(tax.size(), 2u);
  // The year's row must equal the one from the whole history cell by cell, and the total follows
  // as the second row. With one year shown, its sums are that year's own amounts.
  EXPECT_EQ(tax[0], *row2022);
  EXPECT_EQ(tax[1][0], u"SUMA");
  // Columns 4, 7 and 8 are "Belka 19%", the dividend top-up and the two together.
  EXPECT_EQ(tax[1][4], formatMoney(expected->tradeTax));
  EXPECT_EQ(tax[1][7], formatMoney(expected->dividendTax));
  EXPECT_EQ(tax[1][8], formatMoney(expected->totalTax));
  // What is left of the 2021 loss after 2022.
  ASSERT_EQ(state.report.tax.openLosses.size(), 1u);
  EXPECT_EQ(state.report.tax.openLosses[0].year, 2021);
  // A loss of 1000 of which 2022 deducts 400 has 600 left. The difference is rounded in binary,
  // hence the comparison with a small tolerance.
  EXPECT_DOUBLE_EQ(state.report.tax.openLosses[0].remaining,
                   state.report.tax.openLosses[0].amount - expected->lossDeducted);
  const std::u16string tail = u"Podatek: " + formatMoney(expected->totalTax);
  // Compares the end of the line only, as the tax is its last part and the figures before it are
  // not the subject here.
  EXPECT_EQ(status().substr(status().size() - tail.size()), tail) << wideToUtf8(status());
  EXPECT_EQ(listGrid(tableList(state, TableId::Summary)), rowsGrid(buildSummaryRows(state.report)));
  EXPECT_DOUBLE_EQ(state.report.tax.totalTax, expected->totalTax);
}

// A value field that holds no number is not taken as 0: the automatic value
// stays in force and in the field, and the status line says why.
TEST_F(MainDialogTest, AValueThatIsNoNumberKeepsTheAutomaticValueAndSaysSo) {
  load();
  const double automatic = state.lastAutoValue;
  ASSERT_GT(automatic, 0);
  const Report expected = expectedReport(workbook, automatic, u"", 0);
  // Three ways to hold no number: letters, nothing at all, and a number beyond the range of a
  // double, whose largest value is about 1.8e308.
  for (const std::u16string typed : {u"abc", u"", u"1e309"}) {
    setWindowText(state.valueEdit, typed);
    typeKey(dialog, state.valueEdit, VK_RETURN);
    EXPECT_EQ(state.report.portfolioValue, automatic) << wideToUtf8(typed);
    EXPECT_EQ(state.report.openPnl, expected.openPnl);
    EXPECT_EQ(state.report.xirr, expected.xirr);
    // The dialog writes the automatic value back over the rejected text, so the field and the
    // report agree again.
    EXPECT_EQ(windowText(state.valueEdit), portfolioValueText(automatic));
    // The note comes first in the line, with the separator of the status parts after it, and
    // quotes the text as it was typed, although the field no longer holds it.
    const std::u16string note = notANumberNote(typed) + u"   |   ";
    EXPECT_EQ(status().substr(0, note.size()), note) << wideToUtf8(status());
  }
  // The note stays while the field holds what the dialog wrote back, through
  // any recalculation (a year chosen included) ...
  const std::u16string note = notANumberNote(u"1e309") + u"   |   ";
  // The field now holds a proper number, the one the dialog wrote there. The note must stay
  // nevertheless, since the user has not given a value yet.
  SendMessageW(dialog, WM_COMMAND, kRecalcButtonId, 0);
  EXPECT_EQ(status().substr(0, note.size()), note) << wideToUtf8(status());
  ASSERT_GT(SendMessageW(state.yearCombo, CB_GETCOUNT, 0, 0), 1);
  SendMessageW(state.yearCombo, CB_SETCURSEL, 1, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kYearComboId, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(state.yearCombo));
  EXPECT_EQ(status().substr(0, note.size()), note) << wideToUtf8(status());
  // ... and goes once the user gives a value.
  setWindowText(state.valueEdit, u"50000");
  typeKey(dialog, state.valueEdit, VK_RETURN);
  EXPECT_EQ(state.report.portfolioValue, 50000);
  // Comparing the whole line shows that the note is gone, not just that the new figures are there.
  EXPECT_EQ(status(), statusText(state.report, state.statement));
}

// A typed 1e308 is a number, but its figures are written in exponent form.
TEST_F(MainDialogTest, AHugeValueKeepsTheStatusLineShort) {
  load();
  // Just under the largest double, so it is accepted, where 1e309 in the test before is not.
  setWindowText(state.valueEdit, u"1e308");
  typeKey(dialog, state.valueEdit, VK_RETURN);
  EXPECT_EQ(state.report.portfolioValue, 1e308);
  EXPECT_NE(status().find(u"Zysk netto: 1,00e+308 z\u0142"), std::u16string::npos)
      << wideToUtf8(status());
  // Written out in full, such an amount would take more than 300 digits for each figure that
  // depends on it.
  EXPECT_LT(status().size(), 150u);
}

// Without an XIRR, or under a symbol filter, the chart's info box invents no
// return and claims no contribution.
TEST_F(MainDialogTest, TheChartInfoBoxInventsNoReturnAndNoContribution) {
  load();
  // The return has to exist before the filter, so that the 0 below shows it was taken away.
  ASSERT_NE(state.chart.xirr, 0);
  EXPECT_NE(chartInfoLine2(state.chart).find(u"Wk\u0142ad netto"), std::u16string::npos);
  setWindowText(state.symbolEdit, u"abc");
  pumpMessages(dialog);
  // 0 stands for "no return" in the chart's data, and the line below must show a dash for it and
  // not a return of 0%.
  EXPECT_EQ(state.chart.xirr, 0);
  const std::u16string line1 = chartInfoLine1(state.chart);
  // Compares the line up to the average CPI. That figure does not depend on the return and is left
  // out, while the return, the real return and the difference to the CPI must all be dashes.
  EXPECT_EQ(line1.substr(0, line1.find(u"\u015Ar. CPI")),
            u"XIRR: \u2014     Realna stopa: \u2014     Alfa vs CPI: \u2014     ");
  EXPECT_EQ(chartInfoLine2(state.chart), u"Zysk \u0142\u0105czny: " + formatMoney(state.report.totalProfit));
}

// Geometry: the controls sit where the builders put them for the client size.
class MainDialogLayoutTest : public MainDialogTest {
 protected:
  // One base unit is 4 horizontal or 8 vertical dialog units, so mapping the rectangle (0, 0, 4,
  // 8) gives the base units of the dialog's font in pixels with no rounding left over.
  DialogUnits units() const {
    RECT base{0, 0, 4, 8};
    MapDialogRect(dialog, &base);
    return DialogUnits{base.right, base.bottom};
  }
  // An empty client rectangle grown to a window rectangle leaves just the border and the title
  // bar. If it comes out as (-8, -31, 8, 8), the frame is 16 wide and 39 high. The menu flag is
  // FALSE, so no menu bar is counted.
  Size frame() const {
    RECT r{};
    AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)),
                             GetDpiForWindow(dialog));
    return Size{r.right - r.left, r.bottom - r.top};
  }
  // The work area is the monitor without the taskbar; the nearest monitor is taken, so there is an
  // answer even for a window outside all of them.
  Rect workArea() const {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    return Rect{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right, monitor.rcWork.bottom};
  }
  static Rect asRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
  Rect placeOf(HWND child) const { return asRect(childRect(dialog, child)); }
  Rect placeOf(int id) const { return placeOf(GetDlgItem(dialog, id)); }

  // Runs the same layout function as the dialog for a client size and compares each control's real
  // place with its answer. The size must be large enough to be laid out, or the assertion on the
  // result stops the check.
  void expectLayout(int width, int height) const {
    // The page area depends on how high the tab control draws its tabs, so the layout asks the
    // real control through this callback: TCM_ADJUSTRECT with FALSE turns the control's rectangle
    // into the area left for a page.
    const HWND tabs = state.tabs;
    const std::optional<DialogLayout> layout =
        layoutDialog(units(), width, height, [tabs](const Rect& area) {
          RECT r{area.left, area.top, area.right, area.bottom};
          SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
          return Rect{r.left, r.top, r.right, r.bottom};
        });
    ASSERT_TRUE(layout);
    // The summary, symbol, trade and cash lists share the page rectangle, as one of them shows at
    // a time. The tax page is split between its two tables, so these have places of their own.
    const struct {
      Rect actual;
      Rect expected;
      const char* name;
    } places[] = {
        {placeOf(kFileEditId), layout->fileEdit, "file edit"},
        {placeOf(kBrowseButtonId), layout->browseButton, "browse"},
        {placeOf(kRecalcButtonId), layout->recalcButton, "recalc"},
        {placeOf(kExportButtonId), layout->exportButton, "export"},
        {placeOf(kSymbolEditId), layout->symbolEdit, "symbol edit"},
        {placeOf(kClearButtonId), layout->clearButton, "clear"},
        {placeOf(kTabsId), layout->tabs, "tabs"},
        {placeOf(kSummaryListId), layout->page, "summary"},
        {placeOf(kSymbolListId), layout->page, "symbols"},
        {placeOf(kTradeListId), layout->page, "trades"},
        {placeOf(kCashListId), layout->page, "cash"},
        {placeOf(kTaxListId), layout->taxTable, "tax"},
        {placeOf(kDividendCountryListId), layout->dividendTable, "dividends by country"},
        {placeOf(kReportButtonId), layout->reportButton, "report"},
        {placeOf(kStatusId), layout->status, "status"},
    };
    // Position and size are compared rather than the four edges, so a control that is only moved
    // does not also fail for its size.
    for (const auto& p : places) {
      EXPECT_EQ(p.actual.left, p.expected.left) << p.name << " at " << width << "x" << height;
      EXPECT_EQ(p.actual.top, p.expected.top) << p.name << " at " << width << "x" << height;
      EXPECT_EQ(rectWidth(p.actual), rectWidth(p.expected)) << p.name << " at " << width;
      EXPECT_EQ(rectHeight(p.actual), rectHeight(p.expected)) << p.name << " at " << height;
    }
    // The combo box's closed height is its own; its place and width are the layout's.
    const Rect combo = placeOf(kYearComboId);
    EXPECT_EQ(combo.left, layout->yearCombo.left);
    EXPECT_EQ(combo.top, layout->yearCombo.top);
    EXPECT_EQ(rectWidth(combo), rectWidth(layout->yearCombo));
  }

  Size clientSize() const {
    RECT client{};
    GetClientRect(dialog, &client);
    return Size{client.right, client.bottom};
  }

  // The size is that of the window with its frame; callers ask clientSize() afterwards, as the
  // layout works with the client area.
  void resizeWindow(int width, int height) {
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    pumpMessages(dialog);
  }
};

TEST_F(MainDialogLayoutTest, OpensCentredAtTheFirstSize) {
  RECT window{};
  GetWindowRect(dialog, &window);
  // The width the tables need is part of the answer, so it is read from the dialog's state, as the
  // sizes depend on the column widths.
  const Rect expected = firstWindowRect(units(), frame(), workArea(), contentClientWidth(state));
  EXPECT_EQ(asRect(window).left, expected.left);
  EXPECT_EQ(asRect(window).top, expected.top);
  EXPECT_EQ(rectWidth(asRect(window)), rectWidth(expected));
  EXPECT_EQ(rectHeight(asRect(window)), rectHeight(expected));
  const Size client = clientSize();
  expectLayout(client.width, client.height);
}

TEST_F(MainDialogLayoutTest, TheSizeLimitsAreTheBuildersAnswer) {
  MINMAXINFO limits{};
  // Windows fills in default limits before it sends the message. Made-up ones take their place
  // here, so a field that the dialog leaves alone would still show 320 or 200.
  limits.ptMinTrackSize = POINT{320, 200};
  SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  const SizeLimits expected = sizeLimits(units(), frame(), workArea(), contentClientWidth(state));
  EXPECT_EQ(limits.ptMinTrackSize.x, expected.minTrackSize.width);
  EXPECT_EQ(limits.ptMinTrackSize.y, expected.minTrackSize.height);
  // The maximised fields are compared further down, and they mean something only when this is set.
  ASSERT_TRUE(expected.hasMaximized);
  EXPECT_EQ(limits.ptMaxPosition.x, expected.maxPosition.x);
  EXPECT_EQ(limits.ptMaxPosition.y, expected.maxPosition.y);
  EXPECT_EQ(limits.ptMaxSize.x, expected.maxSize.width);
  EXPECT_EQ(limits.ptMaxSize.y, expected.maxSize.height);
}

TEST_F(MainDialogLayoutTest, ResizingPlacesEveryControlAndA79PixelClientMovesNothing) {
  load();
  MINMAXINFO limits{};
  SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // The smallest window the dialog allows, two odd sizes that bring out rounding in the layout,
  // and one pixel more than the smallest width with a great height.
  const Size sizes[] = {{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y}, {613, 457},
                        {1001, 733}, {limits.ptMinTrackSize.x + 1, 999}};
  for (const Size& size : sizes) {
    resizeWindow(size.width, size.height);
    const Size client = clientSize();
    expectLayout(client.width, client.height);
  }
  // Back to the smallest size: the year list, which the layout can squeeze, must still have a
  // width there.
  resizeWindow(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y);
  EXPECT_GT(rectWidth(placeOf(kYearComboId)), 0);

  // While a window is restored its client may pass through tiny sizes.
  const Rect tabsBefore = placeOf(kTabsId);
  const Rect fileBefore = placeOf(kFileEditId);
  // The message is sent without a real resize, so the window keeps its size and any movement comes
  // from the dialog's answer. One dimension is too small in each of the first two calls, and the
  // third is a minimised window, whose client is empty.
  SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(79, 400));
  SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 79));
  SendMessageW(dialog, WM_SIZE, SIZE_MINIMIZED, 0);
  const Rect tabsAfter = placeOf(kTabsId);
  const Rect fileAfter = placeOf(kFileEditId);
  EXPECT_EQ(tabsAfter.right, tabsBefore.right);
  EXPECT_EQ(tabsAfter.bottom, tabsBefore.bottom);
  EXPECT_EQ(fileAfter.right, fileBefore.right);
  // 80 pixels is laid out again.
  SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(80, 400));
  // The limit lies between 79 and 80: at 79 the controls stayed, at 80 they follow the narrow
  // client, so the right edge of the tabs differs.
  EXPECT_NE(placeOf(kTabsId).right, tabsBefore.right);
}

// The shell's dialogs and the message boxes themselves, answered as a user would.
TEST_F(MainDialogTest, BrowsingOpensTheChosenWorkbook) {
  // The test thread created the dialog, so its own id is the one under which the helper finds the
  // dialog's windows.
  FileDialogAnswer answer{GetCurrentThreadId(), workbook};
  withHelper(answerFileDialog, &answer,
             [&] { SendMessageW(dialog, WM_COMMAND, kBrowseButtonId, 0); });
  ASSERT_TRUE(answer.answered);
  // The file is read on a worker after the file dialog has closed, so the test waits for the
  // result before it looks at the field.
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(answer.title, u"Otw\u00f3rz eksport QVM");
  EXPECT_EQ(windowText(state.fileEdit), workbook);
  EXPECT_TRUE(isLoaded(state.statement));
}

TEST_F(MainDialogTest, ExportAsksForTheFileAndAddsTheCsvExtension) {
  load();
  selectTab(2);
  const std::u16string typed = windowsPath(testTempPath("typed-without-extension"));
  FileDialogAnswer answer{GetCurrentThreadId(), typed};
  withHelper(answerFileDialog, &answer,
             [&] { SendMessageW(dialog, WM_COMMAND, kExportButtonId, 0); });
  ASSERT_TRUE(answer.answered);
  ASSERT_TRUE(waitForExport(dialog, state));
  EXPECT_EQ(answer.title, u"Eksportuj CSV");
  // The name comes from the tab; the whole history is chosen, so no year is added to it.
  EXPECT_EQ(answer.suggested, u"transakcje.csv");
  // Looks for the typed name with ".csv" behind it, as the save dialog adds the extension of the
  // chosen file type.
  EXPECT_EQ(readFile(typed + u".csv"),
            csvExportBytes(columnTitles(TableId::Trades),
                           rowsGrid(buildTradeRows(state.report, tableState(state, TableId::Trades).sort))));
}

TEST_F(MainDialogTest, CtrlOOpensAndCtrlSExportsWithANameFromTheTabAndTheYear) {
  // A posted key message does not press Ctrl, so the thread's own key table is changed: the high
  // bit, 0x80, marks the key as down. Otherwise the dialog would take the S for a plain letter.
  BYTE keyboard[256] = {};
  GetKeyboardState(keyboard);
  keyboard[VK_CONTROL] = 0x80;
  SetKeyboardState(keyboard);
  FileDialogAnswer open{GetCurrentThreadId(), workbook};
  // typeKey pumps the message that opens the file dialog and comes back once the helper has
  // answered it.
  withHelper(answerFileDialog, &open, [&] { typeKey(dialog, tableList(state, TableId::Summary), 'O'); });
  ASSERT_TRUE(open.answered);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(open.title, u"Otw\u00f3rz eksport QVM");
  EXPECT_TRUE(isLoaded(state.statement));

  selectTab(1);
  SendMessageW(state.yearCombo, CB_SETCURSEL, 1, 0);  // the first single year
  const std::u16string year = comboItemText(state.yearCombo, 1);
  const std::u16string typed = windowsPath(testTempPath("keyboard-export.csv"));
  FileDialogAnswer save{GetCurrentThreadId(), typed};
  withHelper(answerFileDialog, &save, [&] { typeKey(dialog, state.valueEdit, 'S'); });
  // Ctrl is released before the assertions, as a failing one leaves the test at once and the key
  // would stay down for later tests on this thread.
  keyboard[VK_CONTROL] = 0;
  SetKeyboardState(keyboard);
  ASSERT_TRUE(save.answered);
  ASSERT_TRUE(waitForExport(dialog, state));
  EXPECT_EQ(save.title, u"Eksportuj CSV");
  // The chosen year goes between name and extension: for 2021 the suggestion is
  // "symbole-2021.csv".
  EXPECT_EQ(save.suggested, u"symbole-" + year + u".csv");
  EXPECT_FALSE(readFile(typed).empty());
}

// "Transakcje" with the report's trades repeated up to `count`, so that
// writing them out takes a while.
void showManyTrades(MainDialog& state, std::size_t count) {
  std::vector<ClosedPosition> trades;
  trades.reserve(count);
  // Goes round the existing trades by the remainder: with three trades the copies are 0, 1, 2, 0,
  // 1 and so on. The report must hold at least one trade, or there is nothing to repeat and the
  // remainder has a zero divisor.
  for (std::size_t i = 0; trades.size() < count; ++i) {
    trades.push_back(state.report.trades[i % state.report.trades.size()]);
  }
  // Replaced after the loop, which still reads from the old trades.
  state.report.trades = std::move(trades);
  // The sorted rows belong to the trades they were made from, so they are made anew before the
  // list is told to show them.
  tableState(state, TableId::Trades).rows = sortTable(state.report, TableId::Trades, tableState(state, TableId::Trades).sort);
  showSortedTable(state, TableId::Trades);
}

// Asks the dialog, from a second thread, whether it answers, until told to stop.
struct Pings {
  // `stop` is atomic because both threads use it at the same time. The counters need no such care:
  // the pinging thread alone writes them, and the test reads them after that thread has ended.
  HWND dialog = nullptr;
  std::atomic<bool> stop{false};
  int sent = 0;
  int answered = 0;
};

DWORD WINAPI pingDialog(void* parameter) {
  auto* pings = static_cast<Pings*>(parameter);
  while (!pings->stop) {
    DWORD_PTR result = 0;
    ++pings->sent;
    // WM_NULL does nothing but needs the dialog's thread to handle it. A nonzero result means that
    // this happened within two seconds; a blocked thread would let the time run out.
    if (SendMessageTimeoutW(pings->dialog, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result) != 0) {
      ++pings->answered;
    }
    Sleep(5);
  }
  return 0;
}

// The hidden temporary files of our writes left in the folder of `path`.
int temporaryFilesBeside(const std::u16string& path) {
  // Keeps the folder part of the path: for C:\x\a.csv the pattern is C:\x\.tavren-*.tmp.
  const std::u16string pattern = path.substr(0, path.find_last_of(u'\\') + 1) + u".tavren-*.tmp";
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(asWide(pattern), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  // FindFirstFileW has already delivered the first match, so the count starts at one.
  int count = 1;
  while (FindNextFileW(search, &found)) ++count;
  FindClose(search);
  return count;
}

TEST_F(MainDialogTest, AnExportIsWrittenBesideTheWindowWhichGoesOnAnswering) {
  load();
  selectTab(2);
  showManyTrades(state, 300000);
  const std::u16string path = windowsPath(testTempPath("many-trades.csv"));
  // The target exists already, so the export has to replace a file and not just create one.
  writeTextToFile(wideToUtf8(path), "kept");
  // Built before the export starts, because the recalculation below throws away the 300000 trades
  // from which it is made.
  const std::string expected = csvExportBytes(
      columnTitles(TableId::Trades), rowsGrid(buildTradeRows(state.report, tableState(state, TableId::Trades).sort)));
  const HWND button = GetDlgItem(dialog, kExportButtonId);
  ASSERT_TRUE(startTableExport(state, tableList(state, TableId::Trades), path));
  EXPECT_TRUE(isExporting(state));
  // One export runs at a time, so the button stays disabled until the result is in.
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_TRUE(windowText(GetDlgItem(dialog, kStatusId)).starts_with(u"Eksport CSV\u2026 "));
  // The window goes on: a recalculation replaces the shown trades, the export keeps its copy.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  // Shows that the recalculation did put the few real trades back while the export was under way,
  // so the export cannot be reading the report's own list.
  EXPECT_LT(state.report.trades.size(), 1000u);
  Pings pings;
  pings.dialog = dialog;
  const HANDLE pinger = CreateThread(nullptr, 0, pingDialog, &pings, 0, nullptr);
  ASSERT_TRUE(waitForExport(dialog, state));
  // The pinging thread may still be waiting for an answer when it is told to stop. The loop below
  // therefore goes on pumping until it has ended; waiting without pumping would let its last
  // message time out.
  pings.stop = true;
  while (WaitForSingleObject(pinger, 20) == WAIT_TIMEOUT) pumpMessages(dialog);
  CloseHandle(pinger);
  EXPECT_GT(pings.sent, 0);
  EXPECT_EQ(pings.answered, pings.sent);
  // Compared inside EXPECT_TRUE, so that a failure does not print two files of 300000 lines.
  EXPECT_TRUE(readFile(path) == expected);
  EXPECT_TRUE(IsWindowEnabled(button));
  // Said until the next action: the rows written and the file's name.
  EXPECT_EQ(windowText(GetDlgItem(dialog, kStatusId)), u"Zapisano 300000 wierszy: many-trades.csv");
  EXPECT_EQ(temporaryFilesBeside(path), 0);
}

// Escape, or the window closing, while the export is written: the target
// keeps what it held (or, had the export just finished, is the whole new file).
TEST_F(MainDialogTest, ACancelledOrAbandonedExportLeavesNoPartOfAFile) {
  load();
  selectTab(2);
  showManyTrades(state, 300000);
  // Kept as the second allowed outcome: the export may finish just before the cancel reaches it.
  const std::string whole = csvExportBytes(
      columnTitles(TableId::Trades), rowsGrid(buildTradeRows(state.report, tableState(state, TableId::Trades).sort)));
  // Escape comes first, as closing destroys the dialog and leaves nothing for a further turn.
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "close" : "escape");
    const std::u16string path = windowsPath(testTempPath(close ? "closed.csv" : "escaped.csv"));
    writeTextToFile(wideToUtf8(path), "kept");
    ASSERT_TRUE(startTableExport(state, tableList(state, TableId::Trades), path));
    // A weak pointer watches the job without keeping it alive. It expires when the last owner lets
    // go, the worker included, and so tells when the worker is done even after the dialog is gone.
    const std::weak_ptr<ExportJob> job = state.pendingExport;
    if (close) {
      DestroyWindow(dialog);
      dialog = nullptr;
    } else {
      SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      EXPECT_FALSE(isExporting(state));
      EXPECT_TRUE(IsWindow(dialog));  // Escape stopped the export, not the dialog
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kExportButtonId)));
    }
    // Waits up to 10 seconds, 1000 turns of 10 ms. The file is looked at after the job has ended,
    // as until then the worker might still replace it or have its temporary file open.
    for (int wait = 0; wait < 1000 && !job.expired(); ++wait) Sleep(10);
    ASSERT_TRUE(job.expired()) << "the worker did not end";
    const std::string after = readFile(path);
    // Either the old text or the complete new one: anything between the two would be a partly
    // written file. The size is printed, as the content would be too long.
    EXPECT_TRUE(after == "kept" || after == whole) << after.size();
    EXPECT_EQ(temporaryFilesBeside(path), 0);
  }
}

// Waits a second for a file dialog of `thread` and cancels each one that comes.
struct FileDialogSeen {
  DWORD dialogThread = 0;
  int seen = 0;
};

DWORD WINAPI cancelFileDialogs(void* parameter) {
  auto* answer = static_cast<FileDialogSeen*>(parameter);
  // Each search lasts 20 times 50 ms, so the loop ends one second after the last dialog was
  // cancelled. If none comes, it ends after the first second with `seen` at 0.
  while (const HWND fileDialog = waitForDialogWindow(answer->dialogThread, true, 20)) {
    ++answer->seen;
    PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(fileDialog, IDCANCEL)));
    // Waits for the cancelled dialog to go, or the next search would count it a second time.
    for (int attempt = 0; attempt < kAttempts && IsWindow(fileDialog); ++attempt) Sleep(50);
  }
  return 0;
}

TEST_F(MainDialogTest, CtrlSAndCtrlEDoNothingWhileALoadRuns) {
  load();
  BYTE keyboard[256] = {};
  GetKeyboardState(keyboard);
  keyboard[VK_CONTROL] = 0x80;
  SetKeyboardState(keyboard);
  FileDialogSeen answer{GetCurrentThreadId()};
  withHelper(cancelFileDialogs, &answer, [&] {
    // Queued before the load starts, so handled before its result.
    for (const WPARAM key : {WPARAM{'S'}, WPARAM{'E'}}) {
      PostMessageW(tableList(state, TableId::Trades), WM_KEYDOWN, key, 1);
      PostMessageW(tableList(state, TableId::Trades), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    // Called directly, so the load is running when the pump below delivers the two key presses
    // queued before it.
    loadFile(state, workbook);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kExportButtonId)));
    pumpMessages(dialog);
  });
  keyboard[VK_CONTROL] = 0;
  SetKeyboardState(keyboard);
  // Neither shortcut may open a save dialog. Had one opened, the helper would have cancelled and
  // counted it, so the test cannot hang.
  EXPECT_EQ(answer.seen, 0);
  ASSERT_TRUE(waitForLoad(dialog, state));
  // The load's end makes exporting possible again.
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kExportButtonId)));
}

TEST_F(MainDialogTest, ACancelledSaveDialogWritesNothing) {
  load();
  const std::u16string typed = windowsPath(testTempPath("cancelled.csv"));
  // No message box follows the cancel: the helper looks for one for a second.
  ExportAnswer answer{{GetCurrentThreadId(), typed, IDCANCEL}, {GetCurrentThreadId(), 20}};
  withHelper(answerExport, &answer, [&] { SendMessageW(dialog, WM_COMMAND, kExportButtonId, 0); });
  ASSERT_TRUE(answer.file.answered);
  // A message box after a cancel would mean that the dialog took the cancel for an export.
  EXPECT_FALSE(answer.box.answered) << wideToUtf8(answer.box.text);
  EXPECT_FALSE(fileExists(typed));
}

TEST_F(MainDialogTest, ExportFromTheChartTabSaysSoInABox) {
  load();
  selectTab(5);
  MessageBoxAnswer answer{GetCurrentThreadId()};
  withHelper(answerMessageBox, &answer,
             [&] { SendMessageW(dialog, WM_COMMAND, kExportButtonId, 0); });
  ASSERT_TRUE(answer.answered);
  EXPECT_EQ(answer.caption, u"tavren");
  EXPECT_EQ(answer.text,
            u"Wykres nie obs\u0142uguje eksportu CSV.\nPrze\u0142\u0105cz na zak\u0142adk\u0119 z "
            u"tabel\u0105.");
  ASSERT_NE(answer.icon, nullptr);
  // System icons are shared, so loading the same one again gives the same handle and the two can
  // be compared directly.
  EXPECT_EQ(answer.icon, systemIcon(IDI_INFORMATION));
}

// The shell's save dialog itself turns down a path in a missing folder, so
// the file that cannot be opened is one that another program holds open
// without sharing: the dialog asks whether to replace it, the open then fails.
TEST_F(MainDialogTest, AnExportThatCannotBeOpenedSaysItCannotBeSaved) {
  load();
  const std::u16string held = windowsPath(testTempPath("held-open.csv"));
  writeTextToFile(wideToUtf8(held), "kept");
  // A share mode of 0 keeps every other open out for as long as this handle lives, even one from
  // the same process.
  const HANDLE holder = CreateFileW(asWide(held), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  // Four parts by position: the file dialog, the final box, the wish to replace, and the replace
  // question, which is answered with Yes.
  ExportAnswer answer{{GetCurrentThreadId(), held},
                      {GetCurrentThreadId()},
                      true,
                      {GetCurrentThreadId(), kAttempts, IDYES}};
  // The box comes when the export's worker has failed.
  withHelper(answerExport, &answer, [&] {
    SendMessageW(dialog, WM_COMMAND, kExportButtonId, 0);
    // The wait belongs inside the action: the error box opens while these messages are pumped, and
    // the helper has to be running to close it.
    waitForExport(dialog, state);
  });
  // The file is let go before it is read back, as nobody can open it until then.
  CloseHandle(holder);
  ASSERT_TRUE(answer.file.answered);
  ASSERT_TRUE(answer.question.answered);
  ASSERT_TRUE(answer.box.answered);
  EXPECT_EQ(answer.box.caption, u"tavren");
  EXPECT_EQ(answer.box.text, u"Nie mo\u017cna zapisa\u0107 pliku CSV.");
  ASSERT_NE(answer.box.icon, nullptr);
  EXPECT_EQ(answer.box.icon, systemIcon(IDI_ERROR));
  EXPECT_EQ(readFile(held), "kept");
}

// The page the last report opened in the browser; written by the dialog's hook.
std::u16string openedReport;

// Takes the place of the browser through state.openReportFile. True tells the dialog that the page
// was opened. Tests clear the kept path first, so an empty one means that nothing was opened.
bool rememberOpenedReport(const std::u16string& path) {
  openedReport = path;
  return true;
}

// Ctrl+P saves the page where the save dialog says, then Enter opens it, once.
TEST_F(MainDialogTest, ZapiszRaportSavesThePageAndEnterOpensItWhileOffered) {
  load();
  state.openReportFile = rememberOpenedReport;
  openedReport.clear();
  const std::u16string path = windowsPath(testTempPath("raport-okna.html"));
  // A file left by an earlier run would bring the replace question, which this helper does not
  // answer.
  DeleteFileW(asWide(path));
  BYTE keyboard[256] = {};
  GetKeyboardState(keyboard);
  keyboard[VK_CONTROL] = 0x80;
  SetKeyboardState(keyboard);
  FileDialogAnswer save{GetCurrentThreadId(), path};
  withHelper(answerFileDialog, &save, [&] { typeKey(dialog, state.valueEdit, 'P'); });
  keyboard[VK_CONTROL] = 0;
  SetKeyboardState(keyboard);
  ASSERT_TRUE(save.answered);
  EXPECT_EQ(save.title, u"Zapisz raport");
  EXPECT_EQ(save.suggested, u"raport.html");  // the whole history is chosen

  const std::string page = readFile(path);
  // The page must begin with the doctype; on a failure the first 40 characters are enough to see
  // what came instead.
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 40);
  for (const std::u16string_view section : kHtmlReportSections) {
    EXPECT_NE(page.find(wideToUtf8(section)), std::string::npos) << wideToUtf8(section);
  }
  EXPECT_NE(page.find("<svg"), std::string::npos);
  // The page is to show without running code, so it must not hold any script element, while the
  // chart is in it as a drawing.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_EQ(status(), reportSavedStatusText(path));

  typeKey(dialog, state.valueEdit, VK_RETURN);
  EXPECT_EQ(openedReport, path);
  // Opening the page puts the ordinary status text back, so the offer leaves the screen at the
  // moment it is used.
  EXPECT_EQ(status(), statusText(state.report, state.statement));
  // The offer is used up: Enter recalculates again.
  openedReport.clear();
  // The path was cleared just before, so a second opening would fill it again.
  typeKey(dialog, state.valueEdit, VK_RETURN);
  EXPECT_EQ(openedReport, u"");
}

// Once anything else writes the status line, Enter no longer opens the page.
TEST_F(MainDialogTest, TheOfferEndsWhenTheStatusLineChanges) {
  load();
  state.openReportFile = rememberOpenedReport;
  openedReport.clear();
  const std::u16string path = windowsPath(testTempPath("raport-roku.html"));
  FileDialogAnswer save{GetCurrentThreadId(), path};
  withHelper(answerFileDialog, &save, [&] { SendMessageW(dialog, WM_COMMAND, kReportButtonId, 0); });
  ASSERT_TRUE(save.answered);
  ASSERT_EQ(status(), reportSavedStatusText(path));
  // A change of year recalculates, and that writes a new status text over the offer.
  chooseYear(1);
  pumpMessages(dialog);
  // Confirms that the offer is no longer on the screen, as this is the condition the Enter below
  // is tested under.
  ASSERT_NE(status(), reportSavedStatusText(path));
  typeKey(dialog, state.valueEdit, VK_RETURN);
  EXPECT_EQ(openedReport, u"");
  // With a year chosen the name carries it.
  FileDialogAnswer again{GetCurrentThreadId(), path, IDCANCEL};
  withHelper(answerFileDialog, &again, [&] { SendMessageW(dialog, WM_COMMAND, kReportButtonId, 0); });
  ASSERT_TRUE(again.answered);
  // The dialog is cancelled this time, as the suggested name is all that is needed from it.
  EXPECT_EQ(again.suggested, u"raport-" + comboItemText(state.yearCombo, 1) + u".html");
}

// The chart's menu, then the save dialog its second item opens.
struct ChartSaveAnswer {
  MenuAnswer menu;
  FileDialogAnswer file;
};

// The save dialog opens only after an item was picked, so it is looked for once the menu has been
// answered.
DWORD WINAPI answerChartSave(void* parameter) {
  auto* answer = static_cast<ChartSaveAnswer*>(parameter);
  answerMenu(&answer->menu);
  if (answer->menu.answered) answerFileDialogNow(answer->file);
  return 0;
}

// "Zapisz wykres jako PNG..." asks where in its own words and writes a PNG there.
TEST_F(MainDialogTest, TheChartsMenuSavesItsPictureWhereTheSaveDialogSays) {
  load();
  selectTab(static_cast<int>(Page::Chart));
  pumpMessages(dialog);
  const std::u16string path = windowsPath(testTempPath("wykres-okna.png"));
  DeleteFileW(asWide(path));
  // Item 1 is the second of the menu, the one that saves the picture.
  ChartSaveAnswer answer{MenuAnswer{1}, FileDialogAnswer{GetCurrentThreadId(), path}};
  // WM_CONTEXTMENU carries screen coordinates, so the window rectangle is used and a point 10
  // pixels inside the chart is given.
  RECT chart{};
  GetWindowRect(state.chart.hwnd, &chart);
  withHelper(answerChartSave, &answer, [&] {
    SendMessageW(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(state.chart.hwnd),
                 MAKELPARAM(chart.left + 10, chart.top + 10));
  });
  ASSERT_TRUE(answer.menu.answered);
  ASSERT_EQ(answer.menu.items.size(), 2u);
  EXPECT_EQ(answer.menu.items[1].first, u"Zapisz wykres jako PNG...");
  ASSERT_TRUE(answer.file.answered);
  EXPECT_EQ(answer.file.title, u"Zapisz wykres jako PNG");
  EXPECT_EQ(answer.file.suggested, u"wykres.png");
  // Every PNG file starts with these eight bytes, so the file is a picture by content and not just
  // by name.
  EXPECT_EQ(readFile(path).rfind("\x89PNG\r\n\x1a\n", 0), 0u);
  EXPECT_EQ(status(), u"Zapisano wykres: wykres-okna.png");
}

// As the CSV export, the report never replaces the loaded workbook.
TEST_F(MainDialogTest, AReportOverTheLoadedWorkbookIsTurnedDownAndWritesNothing) {
  load();
  const std::string before = readFile(workbook);
  ASSERT_FALSE(before.empty());
  // File type 1 is the second of the dialog's list, chosen so that the workbook's own name stays
  // as typed.
  ExportAnswer answer{{GetCurrentThreadId(), workbook, IDOK, false, {}, 1},
                      {GetCurrentThreadId()},
                      true,
                      {GetCurrentThreadId(), kAttempts, IDYES}};
  withHelper(answerExport, &answer, [&] { SendMessageW(dialog, WM_COMMAND, kReportButtonId, 0); });
  ASSERT_TRUE(answer.file.answered);
  ASSERT_TRUE(answer.box.answered);
  EXPECT_EQ(answer.box.text,
            u"Nie mo\u017cna zapisa\u0107 raportu w miejscu wczytanego pliku XLSX.\n"
            u"Wybierz inn\u0105 nazw\u0119 pliku.");
  EXPECT_EQ(answer.box.icon, systemIcon(IDI_ERROR));
  // Compared by content, so a file that was emptied and written again would be noticed too.
  EXPECT_EQ(readFile(workbook), before);
}

// The save dialog lets a user pick the loaded workbook itself and confirm
// that it be replaced: the export turns it down and the workbook stays whole.
TEST_F(MainDialogTest, AnExportOverTheLoadedWorkbookIsTurnedDownAndWritesNothing) {
  load();
  const std::string before = readFile(workbook);
  ASSERT_FALSE(before.empty());
  // "All files", so that the dialog adds no ".csv" to the name.
  ExportAnswer answer{{GetCurrentThreadId(), workbook, IDOK, false, {}, 1},
                      {GetCurrentThreadId()},
                      true,
                      {GetCurrentThreadId(), kAttempts, IDYES}};
  withHelper(answerExport, &answer, [&] { SendMessageW(dialog, WM_COMMAND, kExportButtonId, 0); });
  ASSERT_TRUE(answer.file.answered);
  // The shell's question was answered with Yes, so it is the program itself that turns the export
  // down, not a refusal by the user.
  ASSERT_TRUE(answer.question.answered);
  ASSERT_TRUE(answer.box.answered);
  EXPECT_EQ(answer.box.caption, u"tavren");
  EXPECT_EQ(answer.box.text, kExportOverWorkbookText);
  ASSERT_NE(answer.box.icon, nullptr);
  EXPECT_EQ(answer.box.icon, systemIcon(IDI_ERROR));
  EXPECT_EQ(readFile(workbook), before);
  // Another spelling of the same file is the same file.
  std::u16string upper = workbook;
  // Turns the letters a to z into capitals and leaves all others alone. File names on Windows do
  // not depend on case, so the path still leads to the same workbook, while a plain comparison of
  // the two texts would take it for another file.
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  ExportAnswer again{{GetCurrentThreadId(), upper, IDOK, false, {}, 1},
                     {GetCurrentThreadId()},
                     true,
                     {GetCurrentThreadId(), kAttempts, IDYES}};
  withHelper(answerExport, &again, [&] { SendMessageW(dialog, WM_COMMAND, kExportButtonId, 0); });
  ASSERT_TRUE(again.box.answered);
  EXPECT_EQ(again.box.text, kExportOverWorkbookText);
  EXPECT_EQ(readFile(workbook), before);
}

// A symbol holding a line break stays one cell of its row in the export.
TEST_F(MainDialogTest, AnExportQuotesASymbolWithALineBreak) {
  TestSheet closed{"CLOSED POSITION HISTORY", {}};
  // The first row holds the titles by which the import finds its columns, the second the one
  // position, whose symbol has a line break inside.
  closed.rows = {
      {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"), sharedCell("Open time"),
       sharedCell("Close time"), sharedCell("Gross P/L"), sharedCell("Commission"),
       sharedCell("Swap")},
      {numberCell(1), sharedCell("LINE\nBREAK"), sharedCell("BUY"), numberCell(44560),
       numberCell(44570), numberCell(10), numberCell(0), numberCell(0)},
  };
  TestSheet cash{"CASH OPERATION HISTORY", {}};
  cash.rows = {{sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Comment"),
                sharedCell("Symbol"), sharedCell("Amount")},
               {numberCell(1), sharedCell("deposit"), numberCell(44500), {}, {}, numberCell(100)}};
  const std::string book = testTempPath("line-break.xlsx");
  writeBytesToFile(book, buildWorkbook({closed, cash}));
  loadAndWait(dialog, state, windowsPath(book));
  ASSERT_TRUE(isLoaded(state.statement)) << wideToUtf8(status());
  selectTab(2);
  // Makes sure that the break survived the import and reached the list; otherwise the export would
  // have nothing to quote.
  ASSERT_EQ(listCellText(tableList(state, TableId::Trades), 0, 1), u"LINE\nBREAK");
  const std::u16string path = windowsPath(testTempPath("line-break.csv"));
  ASSERT_TRUE(writeTableCsv(state, tableList(state, TableId::Trades), path));
  const std::string bytes = readFile(path);
  // The quotes go round this one cell, while its neighbours stay bare: quoting happens where the
  // content calls for it.
  EXPECT_NE(bytes.find(";\"LINE\nBREAK\";BUY;"), std::string::npos) << bytes;
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3);  // two lines and the quoted break
}

// The new export goes to a file of its own first, which then takes the old
// one's place: the old file is never truncated and written over in place, and
// no temporary file stays behind.
BY_HANDLE_FILE_INFORMATION fileIdentity(const std::filesystem::path& path) {
  BY_HANDLE_FILE_INFORMATION information{};
  // Access 0 is enough to ask about a file without reading it, and sharing everything keeps this
  // handle out of the way of others. A file that cannot be opened leaves all fields zero.
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    GetFileInformationByHandle(file, &information);
    CloseHandle(file);
  }
  return information;
}

TEST_F(MainDialogTest, AnExportReplacesTheOldFileWithANewWholeOne) {
  load();
  selectTab(2);
  const std::filesystem::path folder =
      std::filesystem::path(asWide(windowsPath(testTempPath("export-replace"))));
  std::error_code error;
  // Starts from an empty folder, as the last check lists everything in it.
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path target = folder / L"old.csv";
  const std::u16string path = fromWide(target.c_str(), target.native().size());
  writeTextToFile(wideToUtf8(path), "old export");
  const BY_HANDLE_FILE_INFORMATION before = fileIdentity(target);
  ASSERT_TRUE(writeTableCsv(state, tableList(state, TableId::Trades), path));
  const BY_HANDLE_FILE_INFORMATION after = fileIdentity(target);
  // The two halves of the index together identify a file on its volume. A file written over in
  // place keeps its index; a new one moved into its place brings another.
  EXPECT_FALSE(before.nFileIndexLow == after.nFileIndexLow &&
               before.nFileIndexHigh == after.nFileIndexHigh);
  EXPECT_EQ(readFile(path), csvExportBytes(columnTitles(TableId::Trades),
                                           rowsGrid(buildTradeRows(state.report, tableState(state, TableId::Trades).sort))));
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  // The target must be the sole entry: a temporary file left behind would appear here under its
  // own name.
  EXPECT_EQ(names, std::vector<std::filesystem::path>{L"old.csv"});
}

TEST_F(MainDialogTest, TheContextMenuOffersTheCopiesAndEachCopiesItsRows) {
  load();
  const Report report = state.report;
  const TableRows summary = buildSummaryRows(report);
  selectOnly(tableList(state, TableId::Summary), {1, 2});
  const std::u16string withTitles = u"Kopiuj z nagłówkami\tCtrl+Shift+C";
  const std::vector<std::pair<std::u16string, UINT>> items = {
      {u"Kopiuj zaznaczone\tDbl-click", kCopySelectedCommand},
      {u"Kopiuj wszystkie", kCopyAllCommand},
      {withTitles, kCopyWithTitlesCommand}};
  // On "Symbole" a double-click shows the symbol's trades: the hint is the key.
  MenuAnswer symbols{-1};
  withHelper(answerMenu, &symbols, [&] { sendNotify(dialog, tableList(state, TableId::Symbols), NM_RCLICK); });
  ASSERT_TRUE(symbols.answered);
  EXPECT_EQ(symbols.items, (std::vector<std::pair<std::u16string, UINT>>{
                               {u"Kopiuj zaznaczone\tCtrl+C", kCopySelectedCommand},
                               {u"Kopiuj wszystkie", kCopyAllCommand},
                               {withTitles, kCopyWithTitlesCommand}}));
  // Built by hand: the title line first, then the lines of the two selected rows, made by the same
  // function that writes spreadsheet lines elsewhere.
  const std::u16string titled = u"Opis\tWartość\n" +
                                [&] {
                                  std::u16string lines;
                                  for (const std::size_t row : {1u, 2u}) {
                                    appendSpreadsheetLine(lines, rowCells(summary, row));
                                  }
                                  return lines;
                                }();
  // The number picks the menu item and the text is what the clipboard must hold afterwards. Rows 1
  // and 2 are selected, so copying the selection and copying all rows give different texts.
  const struct {
    int choose;
    std::u16string clipboard;
  } choices[] = {
      {0, clipboardText({rowCells(summary, 1), rowCells(summary, 2)})},
      {1, clipboardText(rowsGrid(summary))},
      {2, titled},
      {-1, u"marker"},  // closed without a choice: nothing is copied
  };
  for (const auto& choice : choices) {
    // Set anew for each choice, so that a text left by the choice before cannot pass for the
    // result of this one.
    putClipboardMarker(u"marker");
    MenuAnswer answer{choice.choose};
    withHelper(answerMenu, &answer, [&] { sendNotify(dialog, tableList(state, TableId::Summary), NM_RCLICK); });
    ASSERT_TRUE(answer.answered) << choice.choose;
    EXPECT_EQ(answer.items, items);
    EXPECT_EQ(clipboardUnicodeText(), choice.clipboard) << choice.choose;
  }
}

// The sample export's figures, worked out from its sheets apart from this
// program: what the tables and the status line must show, whatever the
// builders say.
class SampleDialogTest : public MainDialogTest {
 protected:
  void SetUp() override {
    MainDialogTest::SetUp();
    // The sample takes the place of whatever the base fixture prepared: its figures are written as
    // literals in the tests below, so a change to the sample means a change to them.
    loadAndWait(dialog, state, windowsPath(TAVREN_SAMPLE));
    ASSERT_TRUE(isLoaded(state.statement)) << wideToUtf8(status());
  }
};

// The value cell of the summary row labelled `label`; "<missing>" when none is.
std::u16string summaryValue(const CellGrid& summary, std::u16string_view label) {
  // Passes over rows that do not have exactly two cells. The text returned for a missing label can
  // match no expected value, so a renamed row fails with a clear message.
  for (const auto& row : summary) {
    if (row.size() == 2 && row[0] == label) return row[1];
  }
  return u"<missing>";
}

TEST_F(SampleDialogTest, TheStatusLineAndTheSummaryShowTheSampleFigures) {
  EXPECT_EQ(status(),
            u"Transakcji: 260   |   Saldo: 312\u00a0677,48 z\u0142   |   Symboli: 14   |   "
            u"XIRR: +6.14%   |   Zysk netto: 102\u00a0494,32 z\u0142   |   "
            u"Podatek: 15\u00a0459,73 z\u0142");
  const CellGrid summary = listGrid(tableList(state, TableId::Summary));
  // The figures hang together and can be checked by hand: 306 000 - 35 000 = 271 000 invested; 77
  // 929,96 + 3 064,89 + 20 130,63 + 1 368,84 = 102 494,32 total profit; 14 806,69 + 653,04 = 15
  // 459,73 tax.
  const std::pair<std::u16string_view, std::u16string_view> expected[] = {
      {u"Pierwsza transakcja", u"01.03.2019"},
      {u"Ostatnia transakcja", u"29.12.2025"},
      {u"\u0141\u0105cznie wp\u0142acono", u"306\u00a0000,00 z\u0142"},
      {u"\u0141\u0105cznie wyp\u0142acono", u"35\u00a0000,00 z\u0142"},
      {u"Netto zainwestowano", u"271\u00a0000,00 z\u0142"},
      {u"P/L zamkni\u0119tych pozycji (net)", u"77\u00a0929,96 z\u0142"},
      {u"P/L otwartych pozycji (szac.)", u"3\u00a0064,89 z\u0142"},
      {u"Dywidendy (net)", u"20\u00a0130,63 z\u0142"},
      {u"Odsetki od \u015brodk\u00f3w (net)", u"1\u00a0368,84 z\u0142"},
      {u"\u0141\u0105czny zysk", u"102\u00a0494,32 z\u0142"},
      {u"XIRR (annualizowana stopa zwrotu)", u"+6.14%"},
      {u"Belka 19% (\u0142\u0105cznie)", u"14\u00a0806,69 z\u0142"},
      {u"Dop\u0142ata podatku dyw. (\u0142\u0105cznie)", u"653,04 z\u0142"},
      {u"\u0141\u0105cznie podatek nale\u017cny", u"15\u00a0459,73 z\u0142"},
      {u"2019  (17 transakcji)", u"3\u00a0781,37 z\u0142"},
      {u"2022  (36 transakcji)", u"-31\u00a0165,35 z\u0142"},
      {u"2025  (64 transakcji)", u"21\u00a0858,33 z\u0142"},
  };
  for (const auto& [label, value] : expected) {
    EXPECT_EQ(summaryValue(summary, label), value) << wideToUtf8(std::u16string(label));
  }
}

TEST_F(SampleDialogTest, TheRecordTablesStartWithTheSampleRowsInTheirFirstOrder) {
  // For each list the full number of rows and the first few of them: enough to fix the order and
  // the content of every column. For KO.US, 7 869,59 - 645,52 = 7 224,07 net, and with 7 258,52 of
  // dividends 14 482,59.
  const struct {
    HWND list;
    std::size_t rows;
    CellGrid first;
  } tables[] = {
      // Largest absolute total first.
      {tableList(state, TableId::Symbols),
       14,
       {{u"KO.US", u"19", u"7\u00a0869,59 z\u0142", u"-645,52 z\u0142", u"0,00 z\u0142",
         u"7\u00a0224,07 z\u0142", u"7\u00a0258,52 z\u0142", u"14\u00a0482,59 z\u0142"},
        {u"MSFT.US", u"22", u"9\u00a0394,60 z\u0142", u"-774,57 z\u0142", u"0,00 z\u0142",
         u"8\u00a0620,03 z\u0142", u"3\u00a0814,24 z\u0142", u"12\u00a0434,27 z\u0142"}}},
      // Newest first.
      {tableList(state, TableId::Trades),
       260,
       {{u"29.12.2025", u"PKN.PL", u"BUY", u"276,00 z\u0142", u"-53,21 z\u0142", u"0,00 z\u0142",
         u"222,79 z\u0142"},
        {u"24.12.2025", u"EUNL.DE", u"BUY", u"-1\u00a0085,85 z\u0142", u"0,00 z\u0142",
         u"0,00 z\u0142", u"-1\u00a0085,85 z\u0142"},
        {u"21.12.2025", u"KO.US", u"BUY", u"-454,08 z\u0142", u"-28,22 z\u0142", u"0,00 z\u0142",
         u"-482,30 z\u0142"}}},
      // Newest first; operations of one day keep the sheet's order.
      {tableList(state, TableId::CashFlows),
       751,
       {{u"29.12.2025", u"Stock sale", u"PKN.PL", u"13\u00a0386,79 z\u0142"},
        {u"28.12.2025", u"Free-funds Interest", u"", u"29,69 z\u0142"},
        {u"28.12.2025", u"Free-funds Interest Tax", u"", u"-5,64 z\u0142"}}},
  };
  for (const auto& table : tables) {
    const CellGrid shown = listGrid(table.list);
    // Asserted, so that the rows compared below are sure to exist.
    ASSERT_EQ(shown.size(), table.rows);
    for (std::size_t row = 0; row < table.first.size(); ++row) {
      EXPECT_EQ(shown[row], table.first[row]) << row;
    }
  }
}

// The loss of 2022, 31 165,35, is deducted in two halves of 15 582,68 after rounding. For 2023
// that leaves 28 900,65 - 15 582,68 = 13 317,97 as the base, and 19% of it is 2 530,42 from the
// unrounded amount. 2022 itself owes no tax on trades, just its dividend top-up of 83,56.
TEST_F(SampleDialogTest, TheTaxTableShowsEachYearTheLossDeductionAndTheTotals) {
  // A dash stands where there is no amount: no loss deducted, or no base and no tax in a year of
  // loss. The SUMA row leaves cells empty instead where a sum is not given.
  const std::u16string dash = u"\u2014";
  const CellGrid expected = {
      {u"2019", u"3\u00a0781,37 z\u0142", dash, u"3\u00a0781,37 z\u0142", u"718,46 z\u0142",
       u"1\u00a0166,40 z\u0142", u"187,14 z\u0142", u"34,48 z\u0142", u"752,94 z\u0142", u""},
      {u"2020", u"8\u00a0317,95 z\u0142", dash, u"8\u00a0317,95 z\u0142", u"1\u00a0580,41 z\u0142",
       u"1\u00a0942,06 z\u0142", u"319,18 z\u0142", u"49,83 z\u0142", u"1\u00a0630,24 z\u0142", u""},
      {u"2021", u"13\u00a0843,28 z\u0142", dash, u"13\u00a0843,28 z\u0142",
       u"2\u00a0630,22 z\u0142", u"2\u00a0617,38 z\u0142", u"424,58 z\u0142", u"72,72 z\u0142",
       u"2\u00a0702,95 z\u0142", u""},
      {u"2022", u"-31\u00a0165,35 z\u0142", dash, dash, dash, u"3\u00a0721,73 z\u0142",
       u"623,57 z\u0142", u"83,56 z\u0142", u"83,56 z\u0142", u""},
      {u"2023", u"28\u00a0900,65 z\u0142", u"15\u00a0582,68 z\u0142", u"13\u00a0317,97 z\u0142",
       u"2\u00a0530,42 z\u0142", u"5\u00a0383,06 z\u0142", u"827,61 z\u0142", u"195,17 z\u0142",
       u"2\u00a0725,59 z\u0142", u""},
      {u"2024", u"32\u00a0393,73 z\u0142", u"15\u00a0582,68 z\u0142", u"16\u00a0811,05 z\u0142",
       u"3\u00a0194,10 z\u0142", u"4\u00a0291,03 z\u0142", u"686,96 z\u0142", u"128,34 z\u0142",
       u"3\u00a0322,44 z\u0142", u""},
      {u"2025", u"21\u00a0858,33 z\u0142", dash, u"21\u00a0858,33 z\u0142",
       u"4\u00a0153,08 z\u0142", u"4\u00a0924,79 z\u0142", u"846,78 z\u0142", u"88,93 z\u0142",
       u"4\u00a0242,02 z\u0142", u""},
      // The loss of 2022 is used up by its two halves: nothing is carried further. The
      // dividend top-up is owed per country: the Polish cents withheld above 19 % in 2020
      // and 2025 lower no US top-up.
      {u"SUMA", u"", u"", u"", u"14\u00a0806,69 z\u0142", u"", u"", u"653,04 z\u0142",
       u"15\u00a0459,73 z\u0142", u""},
  };
  // The whole grid is compared, so a missing or surplus year fails too. The total is not the sum
  // of the rounded cells: the yearly totals as shown add up to 15 459,74, while SUMA shows 15
  // 459,73.
  EXPECT_EQ(listGrid(tableList(state, TableId::Tax)), expected);
}

// A set of workbooks: three accounts (known by their file names, as the
// account blocks name none) loaded by a multiple drop and "Dodaj plik...",
// then taken out one by one from the file field's menu. Each table shows
// every file's rows as that file alone gives them, with its account last.
class FileSetTest : public MainDialogTest {
 protected:
  void SetUp() override {
    // The three workbooks are written under different names, as the name is all that tells the
    // accounts apart.
    for (const char* name : {"konto-pln.xlsx", "konto-eur.xlsx", "2019-2021.xlsx"}) {
      files.push_back(windowsPath(writeAccountWorkbook(name)));
    }
    MainDialogTest::SetUp();
  }

  // The rows of `table` for the set, as each file alone shows them, each
  // with its account's name after them when there are several.
  CellGrid expectedRows(TableId table, const std::vector<std::u16string>& set) const {
    CellGrid rows;
    for (const std::u16string& path : set) {
      // The portfolio value is given as 0, since trades and cash operations are rows of the file
      // and do not come from that value.
      const Report report = expectedReport(path, 0, u"", 0);
      const SortState sort = tableState(state, table).sort;
      // Any table other than Trades is built as cash flows, so callers pass one of these two.
      CellGrid own = rowsGrid(table == TableId::Trades ? buildTradeRows(report, sort)
                                                       : buildCashRows(report, sort));
      for (std::vector<std::u16string>& row : own) {
        // One file alone gets no account cell, just as its table gets no account column.
        if (set.size() > 1) row.push_back(std::u16string(fileNameOfPath(path)));
        rows.push_back(std::move(row));
      }
    }
    // Both sides are sorted by content before they are compared: the check is about which rows are
    // shown with which account, not about how the files' rows are merged.
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  void expectSetShown(const std::vector<std::u16string>& set, const std::u16string& fieldText) {
    EXPECT_EQ(windowText(state.fileEdit), fieldText);
    EXPECT_EQ(fieldTooltip(), fileSetTooltip(set));
    // Each row of these tables belongs to one account, so they can be compared with the files' own
    // rows. The symbols table adds the files up and is checked apart from them below.
    for (const TableId table : {TableId::Trades, TableId::CashFlows}) {
      const HWND list = tableList(state, table);
      const std::vector<std::u16string> titles = listColumnTitles(list);
      ASSERT_FALSE(titles.empty());
      EXPECT_EQ(titles.back() == u"Rachunek", set.size() > 1);
      CellGrid shown = listGrid(list);
      std::sort(shown.begin(), shown.end());
      EXPECT_EQ(shown, expectedRows(table, set)) << static_cast<int>(table);
    }
    // The files hold the same symbols: each is held by every account.
    std::u16string holders;
    // Joins the names with a comma and a space in the order of the set. For the first two files
    // the cell reads "konto-pln.xlsx, konto-eur.xlsx".
    for (const std::u16string& path : set) {
      if (!holders.empty()) holders += u", ";
      holders += fileNameOfPath(path);
    }
    const HWND symbols = tableList(state, TableId::Symbols);
    EXPECT_EQ(listColumnTitles(symbols).back() == u"Rachunek", set.size() > 1);
    const CellGrid symbolRows = listGrid(symbols);
    EXPECT_FALSE(symbolRows.empty());
    for (const std::vector<std::u16string>& row : symbolRows) {
      if (set.size() > 1) {
        EXPECT_EQ(row.back(), holders) << wideToUtf8(row.front());
      }
    }
  }

  // The field's tool is registered under the dialog, with the handle of the field as its id. The
  // buffer is large, as the text lists every file of the set.
  std::u16string fieldTooltip() const {
    wchar_t text[4096] = {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(state.fileEdit);
    tool.lpszText = text;
    SendMessageW(state.figureTips, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
    return fromWide(text, std::wcslen(text));
  }

  // The file field's context menu: its items, and the one named `choose` picked.
  std::vector<std::u16string> pickFromFieldMenu(const std::u16string& choose) {
    // Opens the menu twice: the first time to read its items and close it, the second time to pick
    // the wanted one, whose place is known only after the first. If the text is not found, the
    // menu is not opened again.
    MenuAnswer look{-1};
    openFieldMenu(look);
    std::vector<std::u16string> texts;
    int choice = -1;
    // Separators have an empty text and Down skips them, so they are not counted. In the menu "A",
    // separator, "B" the item B is the third entry but choice 1, which takes two presses of Down.
    int selectable = 0;
    for (const auto& [text, id] : look.items) {
      texts.push_back(text);
      if (text == choose) choice = selectable;
      if (!text.empty()) ++selectable;
    }
    if (choice >= 0) {
      MenuAnswer pick{choice};
      openFieldMenu(pick);
      pumpMessages(dialog);  // the choice comes as WM_COMMAND and starts the load
    }
    return texts;
  }

  void openFieldMenu(MenuAnswer& answer) {
    RECT field{};
    GetWindowRect(state.fileEdit, &field);
    withHelper(answerMenu, &answer, [&] {
      // Sent with a point in screen coordinates just inside the field, as a right click there
      // would give it.
      SendMessageW(state.fileEdit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(state.fileEdit),
                   MAKELPARAM(field.left + 5, field.top + 5));
    });
  }

  std::vector<std::u16string> files;
};

TEST_F(FileSetTest, DroppedAddedAndRemovedFilesShowTheirRowsWithTheirAccounts) {
  const std::u16string& pln = files[0];
  const std::u16string& eur = files[1];
  const std::u16string& years = files[2];
  SendMessageW(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({pln, eur})), 0);
  ASSERT_TRUE(waitForLoad(dialog, state));
  expectSetShown({pln, eur}, u"2 pliki: konto-pln.xlsx; konto-eur.xlsx");
  // The files hold the same account under different names, so the trades of a set are a plain
  // multiple of one file's: two files give twice as many, three files three times.
  const std::size_t oneFilesTrades = expectedReport(pln, 0, u"", 0).trades.size();
  EXPECT_EQ(state.report.trades.size(), 2 * oneFilesTrades);

  FileDialogAnswer added{GetCurrentThreadId(), years};
  withHelper(answerFileDialog, &added,
             [&] { SendMessageW(dialog, WM_COMMAND, kAddFileButtonId, 0); });
  ASSERT_TRUE(added.answered);
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_EQ(added.title, u"Dodaj eksport QVM");
  expectSetShown({pln, eur, years}, u"3 pliki: konto-pln.xlsx; konto-eur.xlsx; 2019-2021.xlsx");
  EXPECT_EQ(state.report.trades.size(), 3 * oneFilesTrades);

  // A file that is no export names itself and leaves the set as it was.
  const std::u16string broken = windowsPath(testTempPath("zepsuty.xlsx"));
  writeTextToFile(wideToUtf8(broken), "no archive");
  FileDialogAnswer failing{GetCurrentThreadId(), broken};
  withHelper(answerFileDialog, &failing,
             [&] { SendMessageW(dialog, WM_COMMAND, kAddFileButtonId, 0); });
  // The failed file has to be waited for like a good one, as its error too comes from the worker.
  ASSERT_TRUE(waitForLoad(dialog, state));
  EXPECT_NE(status().find(u"(zepsuty.xlsx)"), std::u16string::npos) << wideToUtf8(status());
  expectSetShown({pln, eur, years}, u"3 pliki: konto-pln.xlsx; konto-eur.xlsx; 2019-2021.xlsx");

  const std::vector<std::u16string> items = pickFromFieldMenu(u"Usu\u0144 z zestawu: konto-eur.xlsx");
  ASSERT_TRUE(waitForLoad(dialog, state));
  // The entries for taking files out stand at the end of the menu, one for each file in the set's
  // order, so the last three are compared and the items before them are left open.
  const std::vector<std::u16string> removing(items.end() - 3, items.end());
  EXPECT_EQ(removing, (std::vector<std::u16string>{u"Usu\u0144 z zestawu: konto-pln.xlsx",
                                                   u"Usu\u0144 z zestawu: konto-eur.xlsx",
                                                   u"Usu\u0144 z zestawu: 2019-2021.xlsx"}));
  // The two remaining files keep their order, and the field, its tooltip and the account column
  // all follow the smaller set.
  expectSetShown({pln, years}, u"2 pliki: konto-pln.xlsx; 2019-2021.xlsx");

  // Down to one file: its path, and no "Rachunek".
  pickFromFieldMenu(u"Usu\u0144 z zestawu: 2019-2021.xlsx");
  ASSERT_TRUE(waitForLoad(dialog, state));
  expectSetShown({pln}, pln);
  for (const std::u16string& text : pickFromFieldMenu(u"")) {
    EXPECT_EQ(text.find(u"Usu\u0144"), std::u16string::npos) << wideToUtf8(text);
  }
}

// The shell's dialog takes several names at once, quoted, as a multiple selection gives them.
TEST_F(FileSetTest, BrowsingChoosesSeveralWorkbooksAtOnce) {
  // Each full path stands in quotes with a space between them, the form in which the file-name
  // field itself lists several selected files.
  FileDialogAnswer answer{GetCurrentThreadId(), u"\"" + files[0] + u"\" \"" + files[2] + u"\""};
  withHelper(answerFileDialog, &answer,
             [&] { SendMessageW(dialog, WM_COMMAND, kBrowseButtonId, 0); });
  ASSERT_TRUE(answer.answered);
  ASSERT_TRUE(waitForLoad(dialog, state));
  expectSetShown({files[0], files[2]}, u"2 pliki: konto-pln.xlsx; 2019-2021.xlsx");
}

// Under the years, the sample's dividends by country, shown with the tax tab only.
TEST_F(SampleDialogTest, TheDividendsByCountryShowUnderTheYears) {
  // Both lists belong to the tax tab, but the fixture opens on the summary, so the country table
  // must be hidden at first.
  const HWND countries = tableList(state, TableId::DividendCountries);
  const HWND years = tableList(state, TableId::Tax);
  EXPECT_FALSE(IsWindowVisible(countries));
  selectTab(static_cast<int>(Page::Tax));
  EXPECT_TRUE(IsWindowVisible(countries));
  // Compared by edges: the lower table may start where the upper one ends but must not cover its
  // last rows.
  EXPECT_GE(childRect(dialog, countries).top, childRect(dialog, years).bottom);
  const CellGrid shown = listGrid(countries);
  EXPECT_EQ(shown, rowsGrid(buildDividendCountryRows(state.report)));
  EXPECT_EQ(itemParamKinds(countries), rowsKinds(buildDividendCountryRows(state.report)));
  EXPECT_FALSE(shown.empty());
  // The sample's notes are all empty: the columns fit, with no sideways scrolling.
  pumpMessages(dialog);
  // A list view sets this style bit while its horizontal scroll bar shows, so a clear bit means
  // that all columns fit.
  EXPECT_EQ(GetWindowLongPtrW(countries, GWL_STYLE) & WS_HSCROLL, 0);
  selectTab(static_cast<int>(Page::Trades));
  EXPECT_FALSE(IsWindowVisible(countries));
}

}  // namespace
