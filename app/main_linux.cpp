// Entry point on Linux: the console mode only. The arguments are bytes; their
// texts are read as UTF-8, the paths are used as the bytes themselves.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/console.h"
#include "app/run_mode.h"
#include "text/unicode.h"

int main(int argc, char* argv[]) {
  if (argc < 2) {
    printUsage();
    writeStandardOutput(u"\nThe window mode needs Windows; here give at least the workbook path.\n");
    return 1;
  }
  std::vector<std::u16string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(utf8ToWide(argv[i]));
  std::vector<const char16_t*> pointers;
  pointers.reserve(arguments.size());
  for (const std::u16string& argument : arguments) pointers.push_back(argument.c_str());
  pointers.push_back(nullptr);
  return runMode(argc, pointers.data(), argv);
}
