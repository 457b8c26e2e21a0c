// Entry point on Windows: a GUI program with no console of its own; the console mode borrows the parent's.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/run_mode.h"
#include "text/wide_view.h"

namespace {

// A handle that already leads to a file, a pipe or a character device other
// than a console (such as NUL) was given by a redirection and must be kept.
bool isRedirected(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) return true;
  DWORD mode = 0;
  return type == FILE_TYPE_CHAR && !GetConsoleMode(handle, &mode);
}

StartSituation attachParentConsole() {
  StartSituation situation;
  const bool outputRedirected = isRedirected(STD_OUTPUT_HANDLE);
  const bool errorRedirected = isRedirected(STD_ERROR_HANDLE);
  const bool inputRedirected = isRedirected(STD_INPUT_HANDLE);
  situation.streamsRedirected = outputRedirected || errorRedirected || inputRedirected;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return situation;
  situation.parentConsoleAttached = true;
  // The results are not checked: a stream that cannot be reopened stays silent.
  if (!outputRedirected) (void)std::freopen("CONOUT$", "w", stdout);
  if (!errorRedirected) (void)std::freopen("CONOUT$", "w", stderr);
  if (!inputRedirected) (void)std::freopen("CONIN$", "r", stdin);
  return situation;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const int argc = __argc;
  // Only the console mode borrows a console: a window started from Explorer
  // must neither open nor grab one.
  StartSituation situation;
  if (argc > 1) situation = attachParentConsole();
  std::vector<const char16_t*> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(asU16(__wargv[i]));
  arguments.push_back(nullptr);
  return runMode(argc, arguments.data(), instance, situation);
}
