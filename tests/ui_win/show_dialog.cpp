// Opens the real main dialog with a file loaded and one tab selected, for scripts/screenshots.sh.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "chart/chart_layout.h"
#include "chart/chart_window.h"
#include "text/wide_view.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/main_dialog.h"
#include "ui/dialog/theme.h"
#include "ui/list_views/window_text.h"

// Usage: show_dialog.exe FILE.xlsx TAB MILLISECONDS [TARGET]
//
// Prints "ready LEFT TOP RIGHT BOTTOM" (the window's place on the screen) once it is painted, then
// stays open for the given time. With a TARGET it first prints "point X Y", the screen point
// where the mouse shows that target's tooltip: "row:TEXT" the first summary row whose label
// starts with TEXT, "header:TABLE:COLUMN" a header item (TABLE as TableId counts), "chart:LINE"
// a line of the chart's info box.

namespace {

POINT onScreen(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

POINT rowPoint(const MainDialog& state, std::u16string_view start) {
  const HWND list = tableList(state, TableId::Summary);
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    if (listCellText(list, row, 0).starts_with(start)) {
      RECT item{};
      item.left = LVIR_LABEL;
      SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
      return onScreen(list, item.left + 24, (item.top + item.bottom) / 2);
    }
  }
  return {};
}

POINT headerPoint(const MainDialog& state, int table, int column) {
  const HWND list = tableList(state, static_cast<TableId>(table));
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  RECT item{};
  SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  return onScreen(header, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

POINT chartLinePoint(const MainDialog& state, int line) {
  RECT client{};
  GetClientRect(state.chart.hwnd, &client);
  const ChartInfoBox box = chartInfoBox({client.left, client.top, client.right, client.bottom},
                                        static_cast<int>(GetDpiForWindow(state.chart.hwnd)));
  const ChartRect& r = line == 0 ? box.line1 : box.line2;
  return onScreen(state.chart.hwnd, r.left + 40, (r.top + r.bottom) / 2);
}

POINT targetPoint(const MainDialog& state, const std::wstring& target) {
  if (target.starts_with(L"row:")) return rowPoint(state, asU16(target.c_str() + 4));
  if (target.starts_with(L"chart:")) return chartLinePoint(state, std::wcstol(target.c_str() + 6, nullptr, 10));
  if (target.starts_with(L"header:")) {
    wchar_t* rest = nullptr;
    const long table = std::wcstol(target.c_str() + 7, &rest, 10);
    const long column = rest != nullptr && *rest == L':' ? std::wcstol(rest + 1, nullptr, 10) : 0;
    return headerPoint(state, static_cast<int>(table), static_cast<int>(column));
  }
  return {};
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: show_dialog FILE.xlsx TAB MILLISECONDS\n");
    return 2;
  }
  // As the window mode starts: the theme's opt-in first, the chart class before the dialog.
  optInToDarkMode();
  refreshThemePolicy();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                      ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  MainDialog state;
  state.instance = GetModuleHandleW(nullptr);
  registerChartWindowClass(state.instance);
  state.initialFiles = {asU16(argv[1])};
  const HWND dialog = CreateDialogParamW(state.instance, MAKEINTRESOURCEW(kMainDialogResource),
                                         nullptr, dialogProc, reinterpret_cast<LPARAM>(&state));
  if (dialog == nullptr) return 1;
  SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(std::wcstol(argv[2], nullptr, 10)), 0);
  switchTab(state);
  ShowWindow(dialog, SW_SHOW);
  SetForegroundWindow(dialog);
  UpdateWindow(dialog);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const DWORD end = GetTickCount() + static_cast<DWORD>(std::wcstol(argv[3], nullptr, 10));
  bool announced = false;
  MSG message;
  while (GetTickCount() < end && IsWindowVisible(dialog)) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!IsDialogMessageW(dialog, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
    // Ready once the file and, for an account in another currency, its rates are in.
    const bool settled = !isLoading(state) && state.pendingRates == nullptr;
    if (!announced && settled && GetTickCount() + 1000 < end) {
      RECT place{};
      GetWindowRect(dialog, &place);
      if (argc > 4) {
        const POINT point = targetPoint(state, argv[4]);
        std::printf("point %ld %ld\n", point.x, point.y);
      }
      std::printf("ready %ld %ld %ld %ld\n", place.left, place.top, place.right, place.bottom);
      std::fflush(stdout);
      announced = true;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  DestroyWindow(dialog);
  CoUninitialize();
  return 0;
}
