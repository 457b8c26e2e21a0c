#pragma once
// The dialog's geometry: controls moved for a client size, WM_GETMINMAXINFO, and its opening size and place.
#include <windows.h>

#include "ui/main_dialog.h"

// Every control to the layout of a client area of `width` by `height` pixels.
void layoutControls(const MainDialog& dialog, int width, int height);

// WM_GETMINMAXINFO: the smallest tracking size, and the maximized place.
void fillSizeLimits(const MainDialog& dialog, MINMAXINFO& limits);

// At set-up: the first size and place on the dialog's monitor, then the layout.
void placeFirstTime(const MainDialog& dialog);
