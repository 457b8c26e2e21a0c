#pragma once
// Whether a start with arguments is a console run or a file opened from the shell.

// Opened from the shell: a drag onto the exe, "Open with", a file association.

// What the entry point found out about its standard streams and its parent.
struct StartSituation {
  bool parentConsoleAttached = false;  // AttachConsole(ATTACH_PARENT_PROCESS) succeeded
  // Standard input, output or error leads to a file, a pipe or a device: a
  // script started the program, even when it closed the output itself.
  bool streamsRedirected = false;
};

// True when the only argument is a file path (not a switch) and nothing could
// ever show console output: then the window opens with that file. Any other
// start keeps the console mode, so scripts behave as always.
bool isOpenedFromShell(int argc, const char16_t* const argv[], const StartSituation& situation);
