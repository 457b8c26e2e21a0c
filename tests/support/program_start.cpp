// Starts of other programs by the tests, tried again only when the start call itself failed.
#include "support/program_start.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Runs a start callback until it returns true or kStartAttempts tries are used up, and on Windows
// wraps CreateProcessW in that loop. With five tries the pauses last 50, 100, 150 and 200 ms, and
// none follows the last. A callback may return false only when no process exists, because false
// leads to another start.
bool startRetryingFailures(const std::function<bool()>& start) {
  for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
    if (start()) return true;
    if (attempt == kStartAttempts) break;
    std::fprintf(stderr, "program start: attempt %d failed, starting it again\n", attempt);
    std::this_thread::sleep_for(std::chrono::milliseconds(50 * attempt));
  }
  return false;
}

std::string programUnderTest(const char* built) {
  const char* other = std::getenv("TAVREN_TEST_EXE");
  // A variable that is set but empty counts as unset, so the built path is used.
  return other != nullptr && *other != '\0' ? std::string(other) : std::string(built);
}

#ifdef _WIN32
bool createProcessRetryingFailures(const wchar_t* application, wchar_t* commandLine,
                                   BOOL inheritHandles, DWORD flags, STARTUPINFOW& startup,
                                   PROCESS_INFORMATION& process) {
  DWORD lastError = ERROR_SUCCESS;
  const bool started = startRetryingFailures([&] {
    if (CreateProcessW(application, commandLine, nullptr, nullptr, inheritHandles, flags, nullptr,
                       nullptr, &startup, &process)) {
      return true;
    }
    lastError = GetLastError();
    std::fprintf(stderr, "program start: CreateProcessW failed with error %lu\n", lastError);
    return false;
  });
  // Printing and sleeping after a failure can overwrite the thread's last error, so the saved code
  // is put back.
  if (!started) SetLastError(lastError);
  return started;
}
#endif
