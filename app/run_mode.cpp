// The choice between the console mode and the window mode.
#include "app/run_mode.h"

#include "app/command_line.h"

#ifdef _WIN32
#include "app/window_mode.h"

int runMode(int argc, const char16_t* const argv[], HINSTANCE instance,
            const StartSituation& situation) {
  // Without a console the summary would go nowhere: the window shows the file instead.
  if (isOpenedFromShell(argc, argv, situation)) return runWindowMode(instance, argv[1]);
  // Nothing of the window environment is prepared for the console mode.
  if (argc >= 2) return runCommandLine(argc, argv);
  return runWindowMode(instance, u"");
}
#else
#include "app/console.h"

int runMode(int argc, const char16_t* const argv[], const NativeArgument* const nativeArgv[]) {
  if (argc >= 2) return runCommandLine(argc, argv, nativeArgv);
  printUsage();
  writeStandardOutput(u"\nThe window mode needs Windows; here give at least the workbook path.\n");
  return 1;
}
#endif
