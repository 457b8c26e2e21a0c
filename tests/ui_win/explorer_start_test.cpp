// Starts tavren.exe with files or a help switch as Explorer does: the dialog with the first file, or the usage box.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_start.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"

// As Explorer does: Wine's start /unix, so no console and no standard handles. The test closes the
// dialog or the box and checks the exit code; another switch started that way opens nothing.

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

// `start /wait /unix EXE ARG...`: the program gets NULL standard handles and
// no parent console, as from Explorer; start's exit code is the program's.
PROCESS_INFORMATION startAsExplorer(const std::vector<std::wstring>& arguments) {
  const std::wstring program = wide(programUnderTest(TAVREN_EXE));
  std::wstring commandLine = L"start.exe /wait /unix \"" + program + L"\"";
  for (const std::wstring& argument : arguments) commandLine += L" \"" + argument + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!createProcessRetryingFailures(nullptr, commandLine.data(), FALSE, DETACHED_PROCESS, startup,
                                     process)) {
    process.hProcess = nullptr;
  }
  return process;
}

// The sample's summary has its fixed rows and one per year: more than 20.
bool showsTheSampleSummary(HWND dialog) {
  const HWND summary = GetDlgItem(dialog, 211);
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (summary != nullptr && SendMessageW(summary, LVM_GETITEMCOUNT, 0, 0) > 20) return true;
    Sleep(50);
  }
  return false;
}

void endUnanswered(PROCESS_INFORMATION& process) {
  TerminateProcess(process.hProcess, 99);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// The visible message box titled "tavren" of another process.
HWND findUsageBox() {
  for (int attempt = 0; attempt < 400; ++attempt) {
    for (HWND window = FindWindowW(L"#32770", L"tavren"); window != nullptr;
         window = FindWindowExW(nullptr, window, L"#32770", L"tavren")) {
      DWORD owner = 0;
      GetWindowThreadProcessId(window, &owner);
      if (owner != GetCurrentProcessId() && IsWindowVisible(window)) return window;
    }
    Sleep(50);
  }
  return nullptr;
}

BOOL CALLBACK collectStaticText(HWND child, LPARAM texts) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  if (lstrcmpiW(className, L"Static") == 0) {
    reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(windowText(child));
  }
  return TRUE;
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
  PROCESS_INFORMATION process = startAsExplorer({sample});
  ASSERT_NE(process.hProcess, nullptr) << "start.exe could not be started";
  const HWND dialog = findDialogShowing(sample);
  if (dialog == nullptr) endUnanswered(process);
  ASSERT_NE(dialog, nullptr) << "no visible dialog showing the file";

  // Loaded, not just named, and the status line shows the report's figures.
  EXPECT_TRUE(showsTheSampleSummary(dialog));
  const std::wstring status = windowText(GetDlgItem(dialog, 220));
  EXPECT_EQ(status.rfind(L"Transakcji: ", 0), 0u) << wideToUtf8(std::u16string(status.begin(), status.end()));

  PostMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(exitCodeOf(process), 0u);
}

TEST(ExplorerStart, ASwitchStartedWithoutAConsoleStaysTheConsoleMode) {
  PROCESS_INFORMATION process = startAsExplorer({L"--version"});
  ASSERT_NE(process.hProcess, nullptr);
  // It ends by itself, with no window waiting for a user: the console mode
  // finds no standard output to write the version to, and says so with 1.
  EXPECT_EQ(exitCodeOf(process), 1u);
}

// Two workbooks dragged onto the program: the window opens with the first, and
// neither file is touched (the console mode took the second for its report).
TEST(ExplorerStart, TwoFilesOpenTheWindowWithBothAndLeaveBothAsTheyWere) {
  const std::string sample = readFileBytes(std::string("Z:") + TAVREN_SAMPLE);
  ASSERT_FALSE(sample.empty());
  const std::string first = testTempPath("first.xlsx");
  const std::string second = testTempPath("second.xlsx");
  ASSERT_TRUE(writeTextToFile(first, sample));
  ASSERT_TRUE(writeTextToFile(second, sample));
  PROCESS_INFORMATION process = startAsExplorer({windowsPath(first), windowsPath(second)});
  ASSERT_NE(process.hProcess, nullptr) << "start.exe could not be started";
  const HWND dialog = findDialogShowing(L"2 pliki: first.xlsx; second.xlsx");
  if (dialog == nullptr) endUnanswered(process);
  EXPECT_TRUE(readFileBytes(first) == sample) << "the first workbook was changed";
  EXPECT_TRUE(readFileBytes(second) == sample) << "the second workbook was changed";
  ASSERT_NE(dialog, nullptr) << "no visible dialog showing both files";

  EXPECT_TRUE(showsTheSampleSummary(dialog));
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(exitCodeOf(process), 0u);
  EXPECT_TRUE(readFileBytes(first) == sample) << "the first workbook was changed";
  EXPECT_TRUE(readFileBytes(second) == sample) << "the second workbook was changed";
}

// The console's usage, which a box shows when there is no console for it.
const std::wstring kUsage =
    L"tavren \u2014 QVM Trading Report Calculator\n\n"
    L"Usage:\n"
    L"  tavren.exe <input.xlsx> [output.csv] [portfolio_value_pln]\n\n"
    L"Arguments:\n"
    L"  input.xlsx       \u2014 QVM XLSX export file\n"
    L"  output.csv       \u2014 Optional CSV output file (if omitted, prints summary)\n"
    L"  portfolio_value  \u2014 Current portfolio value in PLN (default: 0)\n\n"
    L"Examples:\n"
    L"  tavren.exe report.xlsx\n"
    L"  tavren.exe report.xlsx summary.csv 54000\n";

TEST(ExplorerStart, AHelpSwitchWithoutAConsoleShowsTheUsageInAMessageBox) {
  for (const wchar_t* help : {L"/?", L"--help"}) {
    PROCESS_INFORMATION process = startAsExplorer({help});
    ASSERT_NE(process.hProcess, nullptr) << "start.exe could not be started";
    const HWND box = findUsageBox();
    if (box == nullptr) endUnanswered(process);
    ASSERT_NE(box, nullptr) << "no message box titled tavren";
    std::vector<std::wstring> texts;
    EnumChildWindows(box, collectStaticText, reinterpret_cast<LPARAM>(&texts));
    bool found = false;
    for (std::wstring text : texts) {
      std::erase(text, L'\r');
      found = found || text == kUsage;
    }
    EXPECT_TRUE(found) << "the box does not show the usage";
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(exitCodeOf(process), 0u);
  }
}

}  // namespace
