#pragma once
// The main dialog's procedure, on top of its handlers.
#include <windows.h>

#include "ui/dialog/dialog_state.h"
#include "ui/dialog/dialog_tabs.h"

// The procedure of DIALOG 1000; WM_INITDIALOG carries the MainDialog pointer.
// The modal program and the tests' modeless dialogs share it.
INT_PTR CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
