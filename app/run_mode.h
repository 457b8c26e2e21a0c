#pragma once
// The choice of mode by the number of arguments, shared by both entry points.
#include "app/command_line.h"

// argv[0] is the program path. With at least one user argument this is the
// console mode and its exit code. `nativeArgv` is the system's own form of
// the same arguments (see readCommandLine).
int runMode(int argc, const char16_t* const argv[],
            const NativeArgument* const nativeArgv[] = nullptr);
