#pragma once
// The light and dark theme of the main dialog and every part it reaches.
#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "ui/theme/high_contrast_colors.h"
#include "ui/dialog/dialog_state.h"

// Its parts: the process's opt-in, the system setting, the window frame, the controls' colours, the
// tables' row colours (custom draw) and the chart's palette flag.

// Once at process start, before any window exists.
void optInToDarkMode();
// At start after the opt-in, and at every theme change before applyTheme.
void refreshThemePolicy();
// Marks the dialog's own window as dark or light for the system's menus and frame.
void markWindowDark(HWND window, bool dark);

// What the settings ask for: high contrast (with the system's colours) or not,
// and, without it, light or dark.
struct ThemeChoice {
  bool dark = false;
  std::optional<SystemColors> highContrast;
};
ThemeChoice readThemeChoice();
// GetSysColor's colours of the current scheme.
SystemColors readSystemColors();

// Reads the settings and applies them to the frame, every control and the chart.
// Harmless to repeat: the brush is replaced and every colour sent again.
void applyTheme(MainDialog& dialog);
// The same with a given choice.
void applyThemeChoice(MainDialog& dialog, const ThemeChoice& choice);

// WM_SETTINGCHANGE: re-applies the theme when the colour set or the high-contrast
// setting changed. TRUE always.
INT_PTR onSettingChange(MainDialog& dialog, WPARAM action, LPARAM area);
// WM_SYSCOLORCHANGE: passed on to the common controls, then the theme re-applied.
INT_PTR onSysColorChange(MainDialog& dialog);
// WM_CTLCOLOREDIT/BTN/DLG/STATIC: the theme's colours into the control's DC, and
// the brush. The tab control's DC gets the brush only. In high contrast FALSE:
// the system's colours.
INT_PTR onControlColor(const MainDialog& dialog, HDC dc);

// WM_CTLCOLOREDIT: the editable edits on the field colour, so that they stand
// apart from the read-only file field.
INT_PTR onEditColor(const MainDialog& dialog, HDC dc);
// NM_CUSTOMDRAW of one of the six tables: the answer goes to DWLP_MSGRESULT and
// the result is TRUE; FALSE for a stage that is not handled.
INT_PTR onTableCustomDraw(const MainDialog& dialog, NMLVCUSTOMDRAW& draw);
