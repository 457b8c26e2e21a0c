// Asks ntdll for the real version: the documented calls answer what the manifest allows.
#include "ui/windows_version.h"

#include <windows.h>

#include "ui/dialog_font.h"

namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

bool askWindows11() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (ntdll == nullptr) return false;
  const auto getVersion = reinterpret_cast<RtlGetVersionFunction>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (getVersion == nullptr) return false;
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  if (getVersion(&info) != 0) return false;
  return isWindows11Version(info.dwMajorVersion, info.dwBuildNumber);
}

}  // namespace

bool isWindows11OrLater() {
  static const bool answer = askWindows11();
  return answer;
}
