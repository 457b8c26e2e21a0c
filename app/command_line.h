#pragma once
// The console mode: one workbook in, the summary (and optionally the CSV report) out, an exit code back.
#include <filesystem>
#include <string>
#include <string_view>

// One argument as the system handed it to the program: UTF-16 on Windows,
// bytes in no guaranteed encoding on Linux.
using NativeArgument = std::filesystem::path::value_type;

// What the arguments ask for, before anything is read.
struct CommandLineRequest {
  bool showUsage = false;
  int usageExitCode = 0;
  bool showVersion = false;  // "--version": print the version, exit 0
  std::u16string inputPath;   // as shown in messages
  std::u16string outputPath;  // empty: print the summary only
  // The same two paths as the system names them. On Linux a file name need
  // not be UTF-8, so it is kept as the argument's bytes, never re-encoded.
  std::filesystem::path inputFile;
  std::filesystem::path outputFile;
  double portfolioValue = 0;  // 0: estimate it from the statement
  // "--html PATH" anywhere after the input: the report page, beside the other output.
  std::u16string htmlPath;  // empty: no page
  std::filesystem::path htmlFile;
};

// argv[0] is the program path; the user's arguments are argv[1] to argv[3],
// later ones are ignored, apart from "--html PATH" after the input, which
// takes no place of theirs ("--html" with no path after it: the usage, exit 1). `nativeArgv` holds the same arguments as the system
// gave them, for the paths; without it the paths are made from the texts.
CommandLineRequest readCommandLine(int argc, const char16_t* const argv[],
                                   const NativeArgument* const nativeArgv[] = nullptr);

int runCommandLine(int argc, const char16_t* const argv[],
                   const NativeArgument* const nativeArgv[] = nullptr);

// "--help", "-h", "-?" or "/?", exactly: the usage, exit 0.
bool isHelpSwitch(std::u16string_view argument);
// "--version", exactly: the version, exit 0.
bool isVersionSwitch(std::u16string_view argument);

// The usage text, the same for the console and the message box.
std::u16string usageText();
void printUsage();
