#pragma once
// The window mode: prepares the process for the main dialog and runs it modally.
#include <windows.h>

// Always 0, however the dialog ends. `instance` holds the dialog and icon resources.
int runWindowMode(HINSTANCE instance);
