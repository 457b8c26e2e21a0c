// Opens the real main dialog with a file loaded and one tab selected, for scripts/screenshots.sh.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "chart/chart_window.h"
#include "text/wide_view.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/main_dialog.h"
#include "ui/dialog/theme.h"

// Usage: show_dialog.exe FILE.xlsx TAB MILLISECONDS
//
// Prints "ready LEFT TOP RIGHT BOTTOM" (the window's place on the screen) once it is painted, then
// stays open for the given time.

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
  state.initialPath = asU16(argv[1]);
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
    if (!announced && !isLoading(state) && GetTickCount() + 1000 < end) {
      RECT place{};
      GetWindowRect(dialog, &place);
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
