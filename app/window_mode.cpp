// The window mode: theme opt-in, common controls, COM apartment, dialog state, chart class, modal dialog.
#include "app/window_mode.h"

#include <commctrl.h>
#include <objbase.h>

#include "app/command_line.h"
#include "chart/chart_window.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_memory.h"
#include "ui/dialog/main_dialog.h"
#include "ui/dialog/theme.h"

int runWindowMode(HINSTANCE instance, const std::vector<std::u16string>& paths) {
  // Before any window exists, so that every window of the process may go dark.
  optInToDarkMode();
  refreshThemePolicy();
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES;
  (void)InitCommonControlsEx(&controls);
  // The shell's file dialogs want a single-threaded apartment on the window thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  {
    MainDialog dialog;
    dialog.instance = instance;
    // Several files are read as one portfolio.
    dialog.initialFiles = paths;
    dialog.settingsPath = dialogSettingsPath();
    // Without the class the dialog opens with an empty chart page.
    (void)registerChartWindowClass(instance);
    (void)DialogBoxParamW(instance, MAKEINTRESOURCEW(kMainDialogResource), nullptr, dialogProc,
                          reinterpret_cast<LPARAM>(&dialog));
  }  // the statement, the report and the rows are freed here, before COM ends
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}

int showUsageBox() {
  const std::u16string usage = usageText();
  (void)MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(usage.c_str()), L"tavren",
                    MB_OK | MB_ICONINFORMATION);
  return 0;
}
