#pragma once
// F1: the user's guide opened with the program that the user has for it.
#include "ui/dialog/dialog_state.h"

// pomoc.md beside the program when it exists, otherwise the built-in copy
// written to the temporary folder (through the file replacer); then
// dialog.openGuideFile or the shell's "open". A failure is said in the status line.
void openGuide(MainDialog& dialog);
