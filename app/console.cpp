// Program text to stdout and stderr: UTF-16 straight to a Windows console, UTF-8 bytes everywhere else.
#include "app/console.h"

#include <cstdio>
#include <string>

#include "text/unicode.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace {

bool writeBytes(std::FILE* stream, const std::string& bytes) {
  if (bytes.empty()) return true;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  return std::fflush(stream) == 0 && written;
}

#ifdef _WIN32
// A real console takes UTF-16 directly; files and pipes get UTF-8 bytes.
bool writeToConsole(std::FILE* stream, std::u16string_view text) {
  // The stream's own handle: after a reopen onto CONOUT$ it is the console's.
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) {
    return false;
  }
  while (!text.empty()) {
    const DWORD chunk = text.size() > 16384 ? 16384 : static_cast<DWORD>(text.size());
    DWORD written = 0;
    if (!WriteConsoleW(handle, text.data(), chunk, &written, nullptr) || written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}
#endif

bool writeText(std::FILE* stream, std::u16string_view text) {
#ifdef _WIN32
  std::fflush(stream);
  if (writeToConsole(stream, text)) return true;
#endif
  return writeBytes(stream, wideToUtf8(text));
}

}  // namespace

bool writeStandardOutput(std::u16string_view text) { return writeText(stdout, text); }

bool writeStandardError(std::u16string_view text) { return writeText(stderr, text); }

bool flushStandardOutput() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }
