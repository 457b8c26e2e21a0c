#pragma once
// The console mode: one workbook in, the summary (and optionally the CSV
// report file) out; the result is the process exit code.
#include <string>

// What the arguments ask for, before anything is read.
struct CommandLineRequest {
  bool showUsage = false;
  int usageExitCode = 0;
  bool showVersion = false;  // "--version": print the version, exit 0
  std::u16string inputPath;
  std::u16string outputPath;  // empty: print the summary only
  double portfolioValue = 0;  // 0: estimate it from the statement
};

// argv[0] is the program path; the user's arguments are argv[1] to argv[3],
// later ones are ignored.
CommandLineRequest readCommandLine(int argc, const char16_t* const argv[]);

int runCommandLine(int argc, const char16_t* const argv[]);

void printUsage();
