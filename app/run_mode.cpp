#include "app/run_mode.h"

#include "app/command_line.h"

int runMode(int argc, const char16_t* const argv[]) {
  if (argc >= 2) return runCommandLine(argc, argv);
  // The window mode is not part of this build: without arguments the user
  // learns how to call the console mode instead.
  printUsage();
  return 1;
}
