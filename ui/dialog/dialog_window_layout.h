#pragma once
// The dialog's geometry: controls moved for a client size, WM_GETMINMAXINFO, and its opening size and place.
#include <windows.h>

#include "ui/decisions/dialog_layout.h"
#include "ui/dialog/dialog_state.h"

// Posted when the dialog is first shown after a remembered maximised place:
// the showing is over, and the window may be maximised.
inline constexpr UINT WM_SHOW_MAXIMIZED = WM_APP + 62;

// Every control to the layout of a client area of `width` by `height` pixels.
void layoutControls(const MainDialog& dialog, int width, int height);

// The least client width at which the year list shows "Cała historia" and the
// chart its title whole, in the controls' fonts (minimumClientWidth).
int contentClientWidth(const MainDialog& dialog);

// The smallest window size WM_GETMINMAXINFO answers.
Size minimumWindowSize(const MainDialog& dialog);

// WM_GETMINMAXINFO: the smallest tracking size, and the maximized place.
void fillSizeLimits(const MainDialog& dialog, MINMAXINFO& limits);

// At set-up: the first size and place on the dialog's monitor, then the layout.
void placeFirstTime(const MainDialog& dialog);

// The first size and place of the dialog on `workArea`, centred there.
Rect firstPlaceOn(const MainDialog& dialog, const Rect& workArea);

// At set-up: the remembered normal place (screen coordinates), restored to by
// a maximised window too; maximised at once or when first shown (rememberedShow).
void placeRemembered(MainDialog& dialog, const Rect& normal, bool maximized);

// WM_SHOWWINDOW: the first showing after a remembered maximised place posts
// WM_SHOW_MAXIMIZED, so that the dialog's own showing cannot undo it.
void onShowWindow(MainDialog& dialog, bool shown);

// WM_SHOW_MAXIMIZED.
INT_PTR onShowMaximized(const MainDialog& dialog);
