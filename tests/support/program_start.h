#pragma once
// The tests' own starts of other programs: a start that provably failed is tried again.
#include <functional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// Under load, Wine now and then fails a start outright (about one in a few
// hundred): no process exists afterwards. `start` makes one attempt and says
// whether the program started; a failed attempt is tried again after a short
// pause (growing, half a second in all), at most kStartAttempts in all. Only
// a start call's own failure may be retried: a program that did start is
// never started twice.
inline constexpr int kStartAttempts = 5;
bool startRetryingFailures(const std::function<bool()>& start);

// The program a test starts: `built`, the build's own (from a compile
// definition), unless TAVREN_TEST_EXE names another, such as the exe of a
// release zip, which the same tests then check.
std::string programUnderTest(const char* built);

#ifdef _WIN32
// CreateProcessW, tried again while it returns FALSE. When it gives up,
// GetLastError is the last attempt's error.
bool createProcessRetryingFailures(const wchar_t* application, wchar_t* commandLine,
                                   BOOL inheritHandles, DWORD flags, STARTUPINFOW& startup,
                                   PROCESS_INFORMATION& process);
#endif
