// The harness of the window tests: the real dialog, created inside the test process.
#include "dialog_harness.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstring>

#include "chart/chart_window.h"
#include "statement/import.h"
#include "support/row_cells.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/table_transfer.h"
#include "ui/dialog/table_views.h"
#include "ui/list_views/window_text.h"

// Runs the real dialog on the test's own thread and takes the place of the program's message loop.
// openDialog prepares the thread and creates the window; the wait functions then pump messages
// until the dialog's state says that the work is over or a time limit passes. Other helpers turn
// list views and table rows into comparable grids and write a workbook with awkward rows. A popup
// menu blocks the thread that opened it, so answerMenu has to run on a second one.
void prepareWindowThread() {
  // A static local is initialized once per process, so a second call does nothing. COM is set up
  // for the first calling thread only, hence later dialogs belong on that same thread.
  static const bool prepared = [] {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);
    (void)registerChartWindowClass(GetModuleHandleW(nullptr));
    return SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }();
  (void)prepared;
}

HWND openDialog(MainDialog& state) {
  prepareWindowThread();
  // Filled in before the window exists, because WM_INITDIALOG is handled inside CreateDialogParamW
  // and gets the address of state as its lParam.
  state.instance = GetModuleHandleW(nullptr);
  const HWND dialog = CreateDialogParamW(state.instance, MAKEINTRESOURCEW(kMainDialogResource),
                                         nullptr, dialogProc, reinterpret_cast<LPARAM>(&state));
  if (dialog == nullptr) return nullptr;
  ShowWindow(dialog, SW_SHOW);
  pumpMessages(dialog);
  return dialog;
}

void pumpMessages(HWND dialog) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // IsDialogMessageW handles Tab, arrows and the like and dispatches what it takes, so such a
    // message must not be dispatched again. IsWindow is asked for every message, as an earlier one
    // may have destroyed the dialog.
    if (dialog != nullptr && IsWindow(dialog) && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool waitForLoad(HWND dialog, const MainDialog& state) {
  const ULONGLONG end = GetTickCount64() + 30000;
  while (isLoading(state) && GetTickCount64() < end) {
    // Sleeps until a message arrives, but at most 20 ms, so the loop also notices the time limit
    // and a state that changes without a message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpMessages(dialog);
  }
  pumpMessages(dialog);
  return !isLoading(state);
}

bool waitForExport(HWND dialog, const MainDialog& state) {
  const ULONGLONG end = GetTickCount64() + 30000;
  while (isExporting(state) && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpMessages(dialog);
  }
  pumpMessages(dialog);
  return !isExporting(state);
}

bool waitForRates(HWND dialog, const MainDialog& state) {
  const ULONGLONG end = GetTickCount64() + 60000;
  const auto awaited = [&state] { return state.pendingRates != nullptr || state.pendingSetRates != nullptr; };
  while (awaited() && GetTickCount64() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    pumpMessages(dialog);
  }
  pumpMessages(dialog);
  return !awaited();
}

// The result of the wait is dropped, so a load that fails or runs past 30 seconds returns here
// too; the caller has to look at state.
void loadAndWait(HWND dialog, MainDialog& state, const std::u16string& path) {
  loadFile(state, path);
  waitForLoad(dialog, state);
}

std::u16string windowsPath(const std::string& utf8Path) {
  std::u16string path = utf8ToWide(utf8Path);
  for (char16_t& c : path) {
    if (c == u'/') c = u'\\';
  }
  return path;
}

// Reads the cells back from the control, where rowsGrid takes them from the data; equal grids mean
// that the list shows the same cells in the same order.
CellGrid listGrid(HWND list) {
  CellGrid grid;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  const int columns = listColumnCount(list);
  for (int row = 0; row < rows; ++row) grid.push_back(listRowCells(list, row, columns));
  return grid;
}

CellGrid rowsGrid(const TableRows& rows) {
  CellGrid grid;
  for (std::size_t row = 0; row < rowCount(rows); ++row) grid.push_back(rowCells(rows, row));
  return grid;
}

std::vector<RowKind> itemParamKinds(HWND list) {
  std::vector<RowKind> kinds;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    kinds.push_back(rowKindFromValue(static_cast<std::uint64_t>(item.lParam)));
  }
  return kinds;
}

std::vector<RowKind> rowsKinds(const TableRows& rows) {
  std::vector<RowKind> kinds;
  for (std::size_t row = 0; row < rowCount(rows); ++row) kinds.push_back(rowKind(rows, row));
  return kinds;
}

RECT childRect(HWND dialog, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  // A null source window means screen coordinates, and the count of 2 converts the RECT as two
  // points, its top left and bottom right corners.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

Report expectedReport(const std::u16string& path, double value, std::u16string_view filter,
                      std::int32_t year) {
  Report report;
  computeReport(loadStatement(path), value, filter, year, report);
  return report;
}

std::string writeAccountWorkbook(const std::string& name) {
  // Day numbers of the spreadsheet calendar.
  constexpr double k2020_01_02 = 43832;
  constexpr double k2021_03_15 = 44270;
  constexpr double k2021_06_01 = 44348;
  constexpr double k2021_07_01 = 44378;
  constexpr double k2022_01_03 = 44564;
  constexpr double k2022_05_10 = 44691;
  constexpr double k2023_02_01 = 44958;
  const std::string longSymbol(700, 'L');
  auto trade = [](int position, const std::string& symbol, const char* type, double close,
                  double gross, double commission, double swap) {
    // Opening comes ten days before closing: trade 1 closes at 44270.5, noon on 15 March 2021, and
    // opens at 44260.5.
    return std::vector<TestCell>{numberCell(position), sharedCell(symbol), sharedCell(type),
                                 numberCell(close - 10), numberCell(close), numberCell(gross),
                                 numberCell(commission), numberCell(swap)};
  };
  TestSheet closed{"CLOSED POSITION HISTORY", {}};
  // The heading row follows a balance block and an empty row, so a reader has to find it. The
  // trades mix ABC.US with abc.us, a non-ASCII name, a semicolon, a quotation mark, a 700-letter
  // symbol and a gross of 0.004, which two decimals show as 0.00.
  closed.rows = {
      {sharedCell("Balance"), sharedCell("Equity")},
      {numberCell(5000), numberCell(5200)},
      {},
      {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"), sharedCell("Open time"),
       sharedCell("Close time"), sharedCell("Gross P/L"), sharedCell("Commission"),
       sharedCell("Swap")},
      trade(1, "ABC.US", "BUY", k2021_03_15 + 0.5, 120.5, -2, -0.5),
      trade(2, "\xC5\xBBYWIEC.PL", "SELL", k2021_07_01, -900, -3, 0),
      trade(3, "abc.us", "BUY", k2022_01_03, 40, -1, -0.25),
      trade(4, "SEMI;COLON", "BUY", k2022_05_10, 15, 0, 0),
      trade(5, "QUO\"TE", "SELL", k2022_05_10, -7.5, -0.5, 0),
      trade(6, "ABC.US", "BUY", k2023_02_01, 0.004, 0, 0),
      trade(7, longSymbol, "BUY", k2023_02_01, 500, -5, 1),
      trade(8, "ABC.US", "SELL", k2023_02_01, 60, -1, 0),
  };
  TestSheet cash{"CASH OPERATION HISTORY", {}};
  auto operation = [](int id, const char* type, double time, const std::string& symbol,
                      double amount) {
    return std::vector<TestCell>{numberCell(id), sharedCell(type), numberCell(time), {},
                                 symbol.empty() ? TestCell{} : sharedCell(symbol),
                                 numberCell(amount)};
  };
  cash.rows = {
      {sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Comment"),
       sharedCell("Symbol"), sharedCell("Amount")},
      operation(1, "deposit", k2020_01_02, "", 4000),
      operation(2, "deposit", k2021_03_15, "", 1500),
      operation(3, "DIVIDENT", k2021_06_01, "ABC.US", 12),
      operation(4, "Withholding Tax", k2021_06_01, "ABC.US", -1.8),
      operation(5, "withdrawal", k2022_05_10, "", -300),
      operation(6, "Free-funds Interest", k2023_02_01, "", 2.5),
  };
  const std::string path = testTempPath(name);
  writeBytesToFile(path, buildWorkbook({closed, cash}));
  return path;
}

LRESULT sendNotify(HWND dialog, HWND from, UINT code) {
  // NMITEMACTIVATE begins with the NMHDR, so this one structure serves handlers that read only the
  // header and those that also read the item; -1 means no row.
  NMITEMACTIVATE notice{};
  notice.hdr.hwndFrom = from;
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
  notice.hdr.code = code;
  notice.iItem = -1;
  return SendMessageW(dialog, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

namespace {

BOOL CALLBACK findPopupMenu(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  // #32768 is the system's window class for menus. Returning FALSE ends the enumeration at the
  // first match.
  if (std::wcscmp(name, L"#32768") == 0 && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND waitForPopupMenu() {
  HWND popup = nullptr;
  for (int attempt = 0; attempt < 200 && popup == nullptr; ++attempt) {
    EnumWindows(findPopupMenu, reinterpret_cast<LPARAM>(&popup));
    if (popup == nullptr) Sleep(50);
  }
  return popup;
}

std::vector<std::u16string> MenuAnswer::texts() const {
  std::vector<std::u16string> only;
  for (const auto& item : items) only.push_back(item.first);
  return only;
}

// The parameter is a MenuAnswer that must live until this thread ends. Without a popup nothing is
// written to it, so answered keeps its earlier value.
DWORD WINAPI answerMenu(void* parameter) {
  auto* answer = static_cast<MenuAnswer*>(parameter);
  const HWND popup = waitForPopupMenu();
  if (popup == nullptr) return 0;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
    wchar_t text[512] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 512, MF_BYPOSITION);
    const UINT itemState = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    answer->items.emplace_back(reinterpret_cast<const char16_t*>(text),
                               (itemState & MF_GRAYED) != 0);
  }
  // The texts are copied first, since a posted key may close the menu. Posting keeps the keys in
  // order, and answered means that they were posted, not that the menu has handled them.
  for (const WPARAM key : answer->keys) PostMessageW(popup, WM_KEYDOWN, key, 1);
  answer->answered = true;
  return 0;
}

std::u16string clipboardUnicodeText(const std::u16string& missing) {
  if (!OpenClipboard(nullptr)) return missing;
  std::u16string text = missing;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void putClipboardMarker(const std::u16string& marker) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  // Leaves room for the closing zero that CF_UNICODETEXT requires: a marker of 3 characters takes
  // (3 + 1) * 2 = 8 bytes.
  const std::size_t bytes = (marker.size() + 1) * sizeof(char16_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), marker.c_str(), bytes);
    GlobalUnlock(memory);
    // After a successful call the system owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
  }
  CloseClipboard();
}
