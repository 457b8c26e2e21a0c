#pragma once
// The dialog at its monitor's DPI: the control font made for it, and a move to another DPI (WM_DPICHANGED).
#include <windows.h>

#include "ui/dialog/dialog_state.h"

// Posted by the DPI-change handler, so that the new font and column widths
// come after the system's own scaling of the dialog.
inline constexpr UINT WM_DPI_SETTLED = WM_APP + 61;

// Whether the running system is Windows 11 or later (the font's face and the
// frame's backdrop follow it), asked of ntdll once per process: the documented
// calls answer what the manifest allows.
bool isWindows11OrLater();

// Makes the control font for dialog.dpi and gives it to every child; the old
// font is deleted once replaced. When no font can be made, the old one stays.
void applyDialogFont(MainDialog& dialog);

// WM_DPICHANGED: takes the new DPI (wParam) and the suggested window rectangle
// (lParam), so that the window keeps its proportions on the new monitor.
INT_PTR onDpiChanged(MainDialog& dialog, WPARAM wParam, LPARAM lParam);

// WM_DPI_SETTLED: the font, the column widths and the layout at the new DPI.
INT_PTR onDpiSettled(MainDialog& dialog);
