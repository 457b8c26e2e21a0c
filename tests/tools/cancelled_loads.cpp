// Loads a workbook as the window does and cancels each load after a number of progress calls, for scripts/hostile.sh.
//
//     cancelled_loads WORKBOOK CALLS REPEATS
//
// Each of REPEATS loads answers its progress false at call CALLS and must end
// as stopped; CALLS 0 loads without cancelling, and the load must succeed.
// Prints one line per load: how it ended and the share it had reached.
#include <charconv>
#include <system_error>
#include <cstdio>
#include <string>
#include <string_view>

#include "statement/import.h"
#include "text/unicode.h"

namespace {

bool readCount(std::string_view text, unsigned long& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// True when the load ended as it should.
bool loadOnce(const std::u16string& path, unsigned long cancelAt) {
  unsigned long calls = 0;
  int reached = 0;
  const Statement statement = loadStatement(path, [&](int percent) {
    reached = percent;
    return cancelAt == 0 || ++calls < cancelAt;
  });
  const bool expected = cancelAt == 0 ? isLoaded(statement) : statement.fault == ReadFault::Stopped;
  std::printf("%s at %d %%: %zu open positions\n", isLoaded(statement) ? "loaded" : "stopped", reached,
              statement.openPositions.size());
  return expected;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long calls = 0;
  unsigned long repeats = 0;
  if (argc != 4 || !readCount(argv[2], calls) || !readCount(argv[3], repeats)) {
    std::fprintf(stderr, "usage: cancelled_loads WORKBOOK CALLS REPEATS\n");
    return 2;
  }
  const std::u16string path = utf8ToWide(argv[1]);
  bool allAsExpected = true;
  for (unsigned long i = 0; i < repeats; ++i) allAsExpected = loadOnce(path, calls) && allAsExpected;
  return allAsExpected ? 0 : 1;
}
