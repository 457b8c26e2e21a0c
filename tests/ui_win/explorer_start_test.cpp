// Starts tavren.exe with one file as Explorer does and finds its dialog with that file loaded.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "support/program_start.h"
#include "text/unicode.h"

// As Explorer does: Wine's start /unix, so no console and no standard handles. The test closes the
// dialog and checks the exit code; a switch started that way opens nothing.

namespace {

constexpr wchar_t kCaption[] = L"QVM Report - Orsen v. 1.1.0";

std::wstring wide(const std::string& text) {
  const std::u16string converted = utf8ToWide(text);
  return std::wstring(converted.begin(), converted.end());
}

std::wstring windowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return wide(path);
}

std::wstring windowText(HWND window) {
  wchar_t text[1024] = {};
  // WM_GETTEXT is carried across processes by the system.
  SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
  return text;
}

// The visible dialog of another process whose file field shows `file`.
HWND findDialogShowing(const std::wstring& file) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    for (HWND window = FindWindowW(nullptr, kCaption); window != nullptr;
         window = FindWindowExW(nullptr, window, nullptr, kCaption)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner == GetCurrentProcessId() || !IsWindowVisible(window)) continue;
      const HWND fileEdit = GetDlgItem(window, 200);
      if (fileEdit != nullptr && windowText(fileEdit) == file) return window;
    }
    Sleep(50);
  }
  return nullptr;
}

// `start /wait /unix EXE ARG`: the program gets NULL standard handles and no
// parent console, as from Explorer; start's exit code is the program's.
PROCESS_INFORMATION startAsExplorer(const std::wstring& argument) {
  std::wstring commandLine = L"start.exe /wait /unix \"" + wide(TAVREN_EXE) + L"\" \"" +
                             argument + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!createProcessRetryingFailures(nullptr, commandLine.data(), FALSE, DETACHED_PROCESS, startup,
                                     process)) {
    process.hProcess = nullptr;
  }
  return process;
}

DWORD exitCodeOf(PROCESS_INFORMATION& process) {
  DWORD exitCode = 1234;
  if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &exitCode);
  } else {
    TerminateProcess(process.hProcess, 99);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

TEST(ExplorerStart, OneFileWithoutAConsoleOpensTheWindowWithThatFileLoaded) {
  const std::wstring sample = windowsPath(TAVREN_SAMPLE);
  PROCESS_INFORMATION process = startAsExplorer(sample);
  ASSERT_NE(process.hProcess, nullptr) << "start.exe could not be started";
  const HWND dialog = findDialogShowing(sample);
  if (dialog == nullptr) {
    TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  ASSERT_NE(dialog, nullptr) << "no visible dialog showing the file";

  // Loaded, not just named: the summary has its fixed rows and one per year,
  // and the status line shows the report's figures.
  const HWND summary = GetDlgItem(dialog, 211);
  ASSERT_NE(summary, nullptr);
  for (int attempt = 0; attempt < 200 && SendMessageW(summary, LVM_GETITEMCOUNT, 0, 0) <= 20;
       ++attempt) {
    Sleep(50);
  }
  EXPECT_GT(SendMessageW(summary, LVM_GETITEMCOUNT, 0, 0), 20);
  const std::wstring status = windowText(GetDlgItem(dialog, 220));
  EXPECT_EQ(status.rfind(L"Transakcji: ", 0), 0u) << wideToUtf8(std::u16string(status.begin(), status.end()));

  PostMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(exitCodeOf(process), 0u);
}

TEST(ExplorerStart, ASwitchStartedWithoutAConsoleStaysTheConsoleMode) {
  PROCESS_INFORMATION process = startAsExplorer(L"--version");
  ASSERT_NE(process.hProcess, nullptr);
  // It ends by itself, with no window waiting for a user: the console mode
  // finds no standard output to write the version to, and says so with 1.
  EXPECT_EQ(exitCodeOf(process), 1u);
}

}  // namespace
