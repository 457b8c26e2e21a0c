#include "app/run_mode.h"

int runMode(int argc, const char16_t* const argv[], const NativeArgument* const nativeArgv[]) {
  if (argc >= 2) return runCommandLine(argc, argv, nativeArgv);
  // The window mode is not part of this build: without arguments the user
  // learns how to call the console mode instead.
  printUsage();
  return 1;
}
