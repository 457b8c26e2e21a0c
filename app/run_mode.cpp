// The choice between the console mode and the window mode.
#include "app/run_mode.h"

#include "app/command_line.h"

#ifdef _WIN32
#include "app/window_mode.h"

int runMode(int argc, const char16_t* const argv[], HINSTANCE instance,
            const StartSituation& situation) {
  // Without a console the summary would go nowhere: the window shows the files instead.
  const StartChoice choice = chooseStart(argc, argv, situation);
  switch (choice.kind) {
    case StartKind::Window:
      return runWindowMode(instance, choice.files);
    case StartKind::UsageBox:
      return showUsageBox();
    case StartKind::Console:
      break;
  }
  // Nothing of the window environment is prepared for the console mode.
  return runCommandLine(argc, argv);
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
