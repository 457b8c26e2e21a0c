// Runs a program with its output streams sent to files: CreateProcess on Windows, posix_spawn elsewhere.
#include "run_program.h"

#include "text/unicode.h"
#include "support/program_start.h"
#include "support/xlsx_builder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
// Starts a child process, waits for it and hands back its exit code and what it wrote. runProgram
// chooses the two output files, the platform's runAndWait starts the child with them as its
// streams, and the files are read once it has ended. Files, unlike pipes, can't fill up and block
// a child that writes a lot. Both versions of runAndWait keep one contract: false leaves exitCode
// untouched, and a child past two minutes is killed and reported as 99.
extern char** environ;
#endif

namespace {

#ifdef _WIN32
std::wstring toWide(const std::string& utf8) {
  const std::u16string wide = utf8ToWide(utf8);
  // Copies unit by unit, which is correct because wchar_t is 16 bits wide on Windows.
  return std::wstring(wide.begin(), wide.end());
}

// Quoting that the C run time's argument splitter undoes exactly.
std::wstring quoteArgument(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  // Length of the current run of backslashes, held back because how they are written depends on
  // the character that follows.
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    if (c == L'"') {
      // Doubled backslashes are read back as literal ones, and the extra one escapes the quote:
      // one backslash before a quote becomes three.
      quoted.append(backslashes * 2 + 1, L'\\');
    } else {
      quoted.append(backslashes, L'\\');
    }
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  quoted += L'"';
  return quoted;
}

HANDLE createInheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof attributes;
  attributes.bInheritHandle = TRUE;
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& outPath, const std::string& errPath, int& exitCode) {
  std::wstring commandLine = quoteArgument(toWide(program));
  for (const std::string& argument : arguments) commandLine += L" " + quoteArgument(toWide(argument));
  // Reading from NUL ends at once, so a child that reads its input can't hang waiting for it.
  HANDLE input = createInheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE output = outPath == kClosedOutput
                      ? INVALID_HANDLE_VALUE
                      : createInheritable(toWide(outPath), GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE error = createInheritable(toWide(errPath), GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION process{};
  const std::wstring application = toWide(program);
  // The command line is passed as a writable buffer because CreateProcessW may change it. TRUE
  // lets the child inherit the three stream handles.
  const bool created = createProcessRetryingFailures(application.c_str(), commandLine.data(), TRUE,
                                                     0, startup, process);
  // The child has its own copies by now, so these are closed whether or not it started.
  CloseHandle(input);
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  CloseHandle(error);
  if (!created) return false;
  if (WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    // TerminateProcess returns before the process is gone; without this wait the exit code could
    // still read as "still active".
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  exitCode = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}
#else
bool runAndWait(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& outPath, const std::string& errPath, int& exitCode) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outPath == kClosedOutput) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const bool spawned = startRetryingFailures([&] {
    return posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  });
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return false;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  pid_t waited = 0;
  // WNOHANG makes waitpid return 0 while the child runs, so the loop can watch the deadline.
  while ((waited = waitpid(pid, &status, WNOHANG)) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // Collects the killed child so that it doesn't stay behind as a zombie.
      waitpid(pid, &status, 0);
      exitCode = 99;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (waited != pid) return false;
  // A child ended by a signal gets 128 plus its number, as in shells: signal 11 gives 139.
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}
#endif

}  // namespace

std::string platformProgramPath(const std::string& path) {
#ifdef _WIN32
  // For example, /home/a/b.exe becomes Z:\home\a\b.exe. A path that doesn't begin with a slash is
  // returned unchanged.
  if (!path.empty() && path[0] == '/') {
    std::string windowsPath = "Z:" + path;
    for (char& c : windowsPath) {
      if (c == '/') c = '\\';
    }
    return windowsPath;
  }
#endif
  return path;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& scratchFolder, const std::string& outputPath) {
  ProgramRun run;
  const std::string outPath = outputPath.empty() ? scratchFolder + "/stdout.txt" : outputPath;
  const std::string errPath = scratchFolder + "/stderr.txt";
  run.started = runAndWait(program, arguments, outPath, errPath, run.exitCode);
  if (run.started) {
    // A path given by the caller may be a device or kClosedOutput, so it is not read back.
    if (outputPath.empty()) run.output = readFileBytes(outPath);
    run.error = readFileBytes(errPath);
  }
  return run;
}
