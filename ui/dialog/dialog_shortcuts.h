#pragma once
// The dialog's keyboard shortcuts: a message filter sees each key before the dialog manager does.
#include <windows.h>

#include "ui/dialog/dialog_state.h"

// The dialog's message loop and IsDialogMessage call the filter, so the shortcuts work from
// whichever control has the focus.

// At set-up; the filter belongs to the dialog's thread.
void installShortcuts(MainDialog& dialog);

// When the dialog goes.
void removeShortcuts(MainDialog& dialog);
