// The console run: arguments read, the workbook imported, the summary printed, the CSV report written.
#include "app/command_line.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/report.h"
#include "app/console.h"
#include "app/console_portfolio.h"
#include "app/csv_report.h"
#include "app/report_target.h"
#include "app/summary.h"
#include "statement/import.h"
#include "statement/read_fault_text.h"
#include "statement/unreadable_rows_text.h"
#include "text/format.h"
#include "text/same_file.h"
#include "text/version.h"
#include "xlsx/read_whole_file.h"

namespace {

// The usage in the pieces it is written in, one output call each.
constexpr std::u16string_view kUsagePieces[] = {
    u"tavren \u2014 QVM Trading Report Calculator\n\n",
    u"Usage:\n",
    u"  tavren.exe <input.xlsx> [output.csv] [portfolio_value_pln]\n\n",
    u"Arguments:\n",
    u"  input.xlsx       \u2014 QVM XLSX export file\n",
    u"  output.csv       \u2014 Optional CSV output file (if omitted, prints summary)\n",
    u"  portfolio_value  \u2014 Current portfolio value in PLN (default: 0)\n\n",
    u"Examples:\n",
    u"  tavren.exe report.xlsx\n",
    u"  tavren.exe report.xlsx summary.csv 54000\n",
};

std::filesystem::path argumentPath(const char16_t* const argv[],
                                   const NativeArgument* const nativeArgv[], int index) {
  if (nativeArgv == nullptr) return pathFromText(argv[index]);
  return std::filesystem::path(nativeArgv[index]);
}

// A file that cannot be read (missing, not a regular file, too big) fails
// with the read's own fault, whose text is the import's "cannot open" one.
// The console prints nothing of the open positions, so their sheet is not
// read: neither its size nor its damage bears on the run.
Statement importWorkbook(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  if (const ReadFault fault = readWholeFile(path, bytes); fault != ReadFault::None)
    return failedStatement(fault);
  ImportOptions options;
  options.openPositions = false;
  return loadStatement(std::move(bytes), options);
}

// What the summary is made from, and what standard error says of it first.
struct ConsoleInput {
  std::u16string error;  // empty once the input is read
  Statement statement;
  std::u16string notes;
  bool withUnit = true;
};

// The summary's amounts are in the account's currency whatever its unit says,
// and leave out the rows that could not be read; the warnings go to standard
// error so that the summary stays as it is. An unknown currency (empty) gives
// no unit to show, not "zł".
ConsoleInput singleInput(const CommandLineRequest& request) {
  ConsoleInput input;
  input.statement = importWorkbook(request.inputFile);
  if (!isLoaded(input.statement)) {
    input.error = statementError(input.statement);
    return input;
  }
  input.notes = currencyWarning(input.statement);
  const std::u16string skipped = unreadableRowsNotes(input.statement, u"\n");
  if (!skipped.empty()) input.notes += skipped + u"\n";
  input.withUnit = !input.statement.currency.empty();
  return input;
}

// A set's amounts are all in PLN: an account that cannot be is left out, and said to be.
ConsoleInput portfolioInput(const CommandLineRequest& request) {
  ConsolePortfolio portfolio = loadConsolePortfolio(request.inputPaths, request.inputFiles);
  ConsoleInput input;
  input.error = std::move(portfolio.error);
  input.statement = std::move(portfolio.statement);
  input.notes = std::move(portfolio.notes);
  return input;
}

void printSummaryOf(const ConsoleInput& input, const Report& report) {
  if (!input.notes.empty()) writeStandardError(input.notes);
  printSummary(report, input.withUnit);
}

bool isAnInput(const CommandLineRequest& request, const std::filesystem::path& file) {
  for (const std::filesystem::path& input : request.inputFiles) {
    if (isSameFile(input, file)) return true;
  }
  return false;
}

// Everything written to standard output must have arrived: a summary lost to
// a full disk or a closed stream is a failure, told on standard error.
int finishOutput(int exitCode) {
  if (flushStandardOutput()) return exitCode;
  writeStandardError(u"Error: Could not write to standard output\n");
  return 1;
}

}  // namespace

CommandLineRequest readCommandLine(int argc, const char16_t* const argv[],
                                   const NativeArgument* const nativeArgv[]) {
  CommandLineRequest request;
  if (argc < 2) {
    request.showUsage = true;
    request.usageExitCode = 1;
    return request;
  }
  request.inputPath = argv[1];
  if (isHelpSwitch(request.inputPath)) {
    request.showUsage = true;
    request.usageExitCode = 0;
    return request;
  }
  if (isVersionSwitch(request.inputPath)) {
    request.showVersion = true;
    return request;
  }
  request.inputFile = argumentPath(argv, nativeArgv, 1);
  request.inputPaths.push_back(request.inputPath);
  request.inputFiles.push_back(request.inputFile);
  int next = 2;
  for (; next < argc && isWorkbookInput(argv[next]); ++next) {
    request.inputPaths.emplace_back(argv[next]);
    request.inputFiles.push_back(argumentPath(argv, nativeArgv, next));
  }
  if (argc > next) {
    request.outputPath = argv[next];
    if (!request.outputPath.empty()) request.outputFile = argumentPath(argv, nativeArgv, next);
  }
  if (argc > next + 1) request.portfolioValue = parseAmount(argv[next + 1]);
  return request;
}

bool isHelpSwitch(std::u16string_view argument) {
  return argument == u"--help" || argument == u"-h" || argument == u"-?" || argument == u"/?";
}

bool isVersionSwitch(std::u16string_view argument) { return argument == u"--version"; }

std::u16string usageText() {
  std::u16string text;
  for (const std::u16string_view piece : kUsagePieces) text += piece;
  return text;
}

void printUsage() {
  for (const std::u16string_view piece : kUsagePieces) writeStandardOutput(piece);
}

int runCommandLine(int argc, const char16_t* const argv[],
                   const NativeArgument* const nativeArgv[]) {
  const CommandLineRequest request = readCommandLine(argc, argv, nativeArgv);
  if (request.showUsage) {
    printUsage();
    return finishOutput(request.usageExitCode);
  }
  if (request.showVersion) {
    std::u16string version = u"tavren ";
    version += kVersion;
    writeStandardOutput(version + u"\n");
    return finishOutput(0);
  }

  // The report would replace a workbook it was made from.
  if (!request.outputPath.empty() && isAnInput(request, request.outputFile)) {
    writeStandardError(u"Error: The output file is the input file: " + request.outputPath +
                       u"\n");
    return 1;
  }
  // Nothing replaces a workbook, nor makes a file whose name says it is one.
  if (!request.outputPath.empty() && isWorkbookTarget(request.outputPath, request.outputFile)) {
    writeStandardError(u"Error: " + request.outputPath +
                       u" is a workbook; the report is never written over a workbook.\n");
    return 1;
  }

  const ConsoleInput input = request.inputFiles.size() > 1 ? portfolioInput(request) : singleInput(request);
  if (!input.error.empty()) {
    writeStandardError(u"Error: " + input.error + u"\n");
    return 1;
  }

  // A NaN is not equal to zero and stays, as the user typed it.
  double portfolioValue = request.portfolioValue;
  if (portfolioValue == 0.0) portfolioValue = estimatePortfolioValue(input.statement, 0);

  Report report;
  computeReport(input.statement, portfolioValue, u"", 0, report);

  if (request.outputPath.empty()) {
    printSummaryOf(input, report);
    return finishOutput(0);
  }
  if (!writeCsvReport(request.outputFile, report)) {
    writeStandardError(u"Error: Could not write to " + request.outputPath + u"\n");
    return 1;
  }
  writeStandardOutput(u"Report written to: " + request.outputPath + u"\n\n");
  printSummaryOf(input, report);
  return finishOutput(0);
}
