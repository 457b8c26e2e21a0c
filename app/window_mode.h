#pragma once
// The window mode: prepares the process for the main dialog and runs it modally.
#include <windows.h>

#include <string>

// Always 0, however the dialog ends. `instance` holds the dialog and icon resources;
// a non-empty `initialPath` is loaded once the dialog is set up, as a dropped file is.
int runWindowMode(HINSTANCE instance, const std::u16string& initialPath);
