// The window mode: common controls, a COM apartment, the dialog state, the modal dialog.
#include "app/window_mode.h"

#include <commctrl.h>
#include <objbase.h>

#include "ui/control_ids.h"
#include "ui/main_dialog.h"

int runWindowMode(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES;
  (void)InitCommonControlsEx(&controls);
  // The shell's file dialogs want a single-threaded apartment on the window thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  {
    MainDialog dialog;
    dialog.instance = instance;
    (void)DialogBoxParamW(instance, MAKEINTRESOURCEW(kMainDialogResource), nullptr, dialogProc,
                          reinterpret_cast<LPARAM>(&dialog));
    if (dialog.dialogFont != nullptr) {
      DeleteObject(dialog.dialogFont);
      dialog.dialogFont = nullptr;
    }
  }  // the statement, the report and the rows are freed here, before COM ends
  if (SUCCEEDED(com)) CoUninitialize();
  return 0;
}
