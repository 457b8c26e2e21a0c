#pragma once
// The choice of mode by the number of arguments, shared by both entry points.

// argv[0] is the program path; with at least one user argument this is the console mode and the
// result is its exit code.
#ifdef _WIN32
#include <windows.h>

#include "app/start_choice.h"

// Without arguments the window mode runs with the resources of `instance` (exit code 0);
// so it does, with the files, for files opened from the shell, and a help switch from the
// shell shows the usage in a message box (see chooseStart).
int runMode(int argc, const char16_t* const argv[], HINSTANCE instance,
            const StartSituation& situation);
#else
#include "app/command_line.h"

// Without arguments: the usage and exit code 1, as the window mode needs Windows.
// `nativeArgv` holds the same arguments as bytes, for the paths (see readCommandLine).
int runMode(int argc, const char16_t* const argv[], const NativeArgument* const nativeArgv[]);
#endif
