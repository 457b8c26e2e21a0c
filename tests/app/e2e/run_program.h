#pragma once
// Starts a program as a user's shell would, its standard output and error sent to files, and waits for it.
#include <string>
#include <vector>

struct ProgramRun {
  bool started = false;
  int exitCode = -1;
  std::string output;  // bytes of standard output
  std::string error;   // bytes of standard error
};

// Given as the standard output path: the program starts with no standard output at all.
inline const std::string kClosedOutput = "<closed>";

// `program` and `arguments` are UTF-8; the output files go to `scratchFolder`.
// With `outputPath` the standard output goes there instead (such as a full
// device), and `output` stays empty. A program still running after two
// minutes is ended and gives exit code 99.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& scratchFolder, const std::string& outputPath = "");

// The program's path as this platform's process functions want it (on
// Windows under Wine, a Linux absolute path becomes a path on drive Z:).
std::string platformProgramPath(const std::string& path);
