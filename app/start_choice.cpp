// The start decision: console, window with the files opened from the shell, or the usage box.
#include "app/start_choice.h"

#include <string_view>

#include "app/command_line.h"

namespace {

bool isAnyHelpSwitch(int argc, const char16_t* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (isHelpSwitch(argv[i])) return true;
  }
  return false;
}

// An empty argument names no file and a switch is none; with either the
// console mode answers as before.
bool areAllFilePaths(int argc, const char16_t* const argv[]) {
  for (int i = 1; i < argc; ++i) {
    const std::u16string_view argument(argv[i]);
    if (argument.empty() || isVersionSwitch(argument)) return false;
  }
  return true;
}

}  // namespace

StartChoice chooseStart(int argc, const char16_t* const argv[], const StartSituation& situation) {
  StartChoice choice;
  if (argc < 2) {
    choice.kind = StartKind::Window;
    return choice;
  }
  if (argv == nullptr) return choice;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) return choice;
  }
  if (situation.parentConsoleAttached || situation.streamsRedirected) return choice;
  if (isAnyHelpSwitch(argc, argv)) {
    choice.kind = StartKind::UsageBox;
    return choice;
  }
  if (!areAllFilePaths(argc, argv)) return choice;
  choice.kind = StartKind::Window;
  for (int i = 1; i < argc; ++i) choice.files.emplace_back(argv[i]);
  return choice;
}
