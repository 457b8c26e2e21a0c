#pragma once
// Whether a start is a console run, the window with files opened from the shell, or the usage for the shell.
#include <string>
#include <vector>

// Opened from the shell: a drag onto the exe, "Open with", a file association.

// What the entry point found out about its standard streams and its parent.
struct StartSituation {
  bool parentConsoleAttached = false;  // AttachConsole(ATTACH_PARENT_PROCESS) succeeded
  // Standard input, output or error leads to a file, a pipe or a device: a
  // script started the program, even when it closed the output itself.
  bool streamsRedirected = false;
};

enum class StartKind {
  Console,   // the console mode with the arguments as they are
  Window,    // the window, with `files` (none without arguments)
  UsageBox,  // a help switch with nothing to print it to: the usage in a message box
};

struct StartChoice {
  StartKind kind = StartKind::Console;
  std::vector<std::u16string> files;  // in the order given
};

// Without arguments the window opens empty. With arguments and a console or a
// redirection, the console mode runs, so scripts behave as always. Without
// either, nothing could ever show console output: file paths (any number, as
// Explorer passes every file dragged onto the program) open the window, and a
// help switch anywhere shows the usage; any other start keeps the console mode.
StartChoice chooseStart(int argc, const char16_t* const argv[], const StartSituation& situation);
