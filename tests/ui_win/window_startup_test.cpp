// Starts tavren.exe without arguments as Explorer would and checks its dialog from outside the process.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_start.h"
#include "text/unicode.h"
#include "ui/dialog/dialog_memory.h"
#include "ui/decisions/dialog_settings.h"

// The test finds the dialog by caption, checks the six tabs, closes it with WM_CLOSE and checks the
// exit code; a second one opens it with a remembered maximised place, through the modal dialog's
// own first showing.

namespace {

// Launches the program as a child process and drives its dialog with window messages. The process
// id from CreateProcessW picks out the right window, and the process handle serves to read tab
// titles out of the child's memory and to collect its exit code. The order matters: the tabs can
// be read only while the dialog is open, and the exit code is read only after the process has
// ended.
constexpr wchar_t kCaption[] = L"QVM Report - Orsen v. 1.1.0";

std::wstring programPath() {
  std::string path = programUnderTest(TAVREN_EXE);
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  const std::u16string wide = utf8ToWide(path);
  return std::wstring(wide.begin(), wide.end());
}

HWND findDialogOf(DWORD processId) {
  // Up to 400 tries with 50 ms of sleep after each give the dialog about 20 seconds to appear.
  for (int attempt = 0; attempt < 400; ++attempt) {
    // Walks on through all top-level windows with this caption, since another running instance may
    // own the first one found.
    for (HWND window = FindWindowW(nullptr, kCaption); window != nullptr;
         window = FindWindowExW(nullptr, window, nullptr, kCaption)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == processId && IsWindowVisible(window)) return window;
    }
    Sleep(50);
  }
  return nullptr;
}

// TCM_GETITEMW into memory of the dialog's process, which the tab control writes.
std::u16string tabText(HANDLE process, HWND tabs, int index) {
  constexpr SIZE_T kChars = 128;
  const SIZE_T bytes = sizeof(TCITEMW) + kChars * sizeof(wchar_t);
  // Windows does not marshal this message's pointers between processes, so both the item and its
  // text buffer must lie in the dialog's process: the TCITEMW first, 128 characters right behind
  // it.
  auto* remote = static_cast<std::uint8_t*>(
      VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (remote == nullptr) return u"<no memory>";
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(TCITEMW));
  item.cchTextMax = kChars;
  WriteProcessMemory(process, remote, &item, sizeof(item), nullptr);
  // The extra element is never overwritten and stays zero, so the text is terminated even when all
  // 128 characters are filled.
  std::vector<wchar_t> text(kChars + 1, L'\0');
  WriteProcessMemory(process, remote + sizeof(TCITEMW), text.data(), kChars * sizeof(wchar_t),
                     nullptr);
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote));
  ReadProcessMemory(process, remote + sizeof(TCITEMW), text.data(), kChars * sizeof(wchar_t),
                    nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return std::u16string(reinterpret_cast<const char16_t*>(text.data()));
}

TEST(WindowStartup, WithoutArgumentsTheDialogOpensWithSevenTabsAndClosesWithExitCode0) {
  std::wstring commandLine = L"\"" + programPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(
      createProcessRetryingFailures(nullptr, commandLine.data(), FALSE, 0, startup, process));
  const HWND dialog = findDialogOf(process.dwProcessId);
  if (dialog == nullptr) TerminateProcess(process.hProcess, 99);
  ASSERT_NE(dialog, nullptr) << "no visible window with the dialog's caption";

  const HWND tabs = GetDlgItem(dialog, 210);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 7);
  const char16_t* titles[] = {u"Podsumowanie", u"Symbole",    u"Transakcje",
                              u"Przep\u0142ywy got\u00f3wki", u"Podatek PL", u"Wykres",
                              u"Otwarte pozycje"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(tabText(process.hProcess, tabs, i), titles[i]) << i;

  PostMessageW(dialog, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  DWORD exitCode = 1234;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// The modal dialog shows itself once its queue is first empty, after the
// set-up: a window remembered maximised must still be maximised then.
TEST(WindowStartup, ARememberedMaximisedWindowOpensMaximisedOverItsNormalPlace) {
  const std::u16string settingsPath = dialogSettingsPath();
  ASSERT_FALSE(settingsPath.empty());
  const std::wstring settingsFile(settingsPath.begin(), settingsPath.end());
  const Rect normal{90, 80, 90 + 860, 80 + 600};
  DialogSettings settings;
  settings.placement = WindowPlacementSetting{normal, true};
  ASSERT_TRUE(writeDialogSettings(settingsPath, settings));

  std::wstring commandLine = L"\"" + programPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process));
  const HWND dialog = findDialogOf(process.dwProcessId);
  if (dialog == nullptr) TerminateProcess(process.hProcess, 99);
  ASSERT_NE(dialog, nullptr) << "no visible window with the dialog's caption";
  // Past the first empty queue, where the dialog is shown.
  WaitForInputIdle(process.hProcess, 10000);
  Sleep(300);

  EXPECT_TRUE(IsZoomed(dialog));
  // Wine answers another process's normal place with the window's own
  // rectangle: the normal place is checked in what the dialog writes back.

  PostMessageW(dialog, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  const DialogSettings saved = readDialogSettings(settingsPath);
  DeleteFileW(settingsFile.c_str());
  ASSERT_TRUE(saved.placement);
  EXPECT_TRUE(saved.placement->maximized);
  EXPECT_EQ(saved.placement->normal, normal);
}

}  // namespace
