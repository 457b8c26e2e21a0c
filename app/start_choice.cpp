// The shell-start test: one path argument and no console to write to.
#include "app/start_choice.h"

#include <string_view>

namespace {

bool isSwitch(std::u16string_view argument) {
  return argument == u"--help" || argument == u"-h" || argument == u"-?" ||
         argument == u"--version";
}

}  // namespace

bool isOpenedFromShell(int argc, const char16_t* const argv[], const StartSituation& situation) {
  if (argc != 2 || argv == nullptr || argv[1] == nullptr) return false;
  const std::u16string_view argument(argv[1]);
  // An empty argument names no file; the console mode answers it as before.
  if (argument.empty() || isSwitch(argument)) return false;
  return !situation.parentConsoleAttached && !situation.streamsRedirected;
}
