// Entry point on Linux: the console mode only.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/run_mode.h"
#include "text/unicode.h"

namespace {

// A standard stream closed by the caller would let the next opened file take
// its number, and the summary would land in the report or the workbook. Such
// a number is taken by /dev/null first: read-only, so that writing to a closed
// standard output still fails, as it would without it.
void guardClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    const int placeholder = ::open("/dev/null", O_RDONLY);
    if (placeholder >= 0 && placeholder != fd) ::close(placeholder);
  }
}

}  // namespace

// The arguments are bytes; their texts are read as UTF-8, the paths are used as the bytes themselves.
int main(int argc, char* argv[]) {
  guardClosedStandardStreams();
  std::vector<std::u16string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(utf8ToWide(argv[i]));
  std::vector<const char16_t*> pointers;
  pointers.reserve(arguments.size());
  for (const std::u16string& argument : arguments) pointers.push_back(argument.c_str());
  pointers.push_back(nullptr);
  return runMode(argc, pointers.data(), argv);
}
