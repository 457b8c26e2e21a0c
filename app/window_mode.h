#pragma once
// The window mode: prepares the process for the main dialog and runs it modally; the usage for the shell.
#include <windows.h>

#include <string>
#include <vector>

// Always 0, however the dialog ends. `instance` holds the dialog and icon resources;
// the first of `paths` is loaded once the dialog is set up, as a dropped file is.
int runWindowMode(HINSTANCE instance, const std::vector<std::u16string>& paths);

// A help switch given from the shell, where no console shows the usage: it
// goes to a message box titled "tavren" instead. Always 0, as after the usage.
int showUsageBox();
