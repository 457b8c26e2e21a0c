// The console run: arguments read, the workbook imported, the summary printed, the reports written.
#include "app/command_line.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/report.h"
#include "app/console.h"
#include "app/csv_report.h"
#include "app/html_report_file.h"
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
// The summary shows nothing of the open positions, so without the report page
// their sheet is not read: neither its size nor its damage bears on the run.
// The report page shows the open positions, so with one their sheet is read.
Statement importWorkbook(const std::filesystem::path& path, bool openPositions) {
  std::vector<std::uint8_t> bytes;
  if (const ReadFault fault = readWholeFile(path, bytes); fault != ReadFault::None)
    return failedStatement(fault);
  ImportOptions options;
  options.openPositions = openPositions;
  return loadStatement(std::move(bytes), options);
}

// The summary's amounts are in the account's currency whatever its unit says,
// and leave out the rows that could not be read; the warnings go to standard
// error so that the summary stays as it is. An unknown currency (empty) gives
// no unit to show, not "zł".
void printSummaryOf(const Statement& statement, const Report& report) {
  const std::u16string warning = currencyWarning(statement);
  if (!warning.empty()) writeStandardError(warning);
  const std::u16string skipped = unreadableRowsNotes(statement, u"\n");
  if (!skipped.empty()) writeStandardError(skipped + u"\n");
  printSummary(report, !statement.currency.empty());
}

// Everything written to standard output must have arrived: a summary lost to
// a full disk or a closed stream is a failure, told on standard error.
int finishOutput(int exitCode) {
  if (flushStandardOutput()) return exitCode;
  writeStandardError(u"Error: Could not write to standard output\n");
  return 1;
}

// The page, like the CSV report, never goes over the workbook nor any other;
// 0 when it may be written (or none is asked for), else the exit code.
int refusedHtmlTarget(const CommandLineRequest& request) {
  if (request.htmlPath.empty()) return 0;
  if (isSameFile(request.inputFile, request.htmlFile)) {
    writeStandardError(u"Error: The output file is the input file: " + request.htmlPath + u"\n");
    return 1;
  }
  if (isWorkbookTarget(request.htmlPath, request.htmlFile)) {
    writeStandardError(u"Error: " + request.htmlPath +
                       u" is a workbook; the report is never written over a workbook.\n");
    return 1;
  }
  return 0;
}

constexpr std::u16string_view kHtmlSwitch = u"--html";

// The first "--html" after the input, or 0.
int htmlSwitchIndex(int argc, const char16_t* const argv[]) {
  for (int index = 2; index < argc; ++index) {
    if (argv[index] == kHtmlSwitch) return index;
  }
  return 0;
}

CommandLineRequest readPlaceArguments(int argc, const char16_t* const argv[],
                                      const NativeArgument* const nativeArgv[]);

}  // namespace

// The page's switch and path are taken out first, so that the other
// arguments keep their places.
CommandLineRequest readCommandLine(int argc, const char16_t* const argv[],
                                   const NativeArgument* const nativeArgv[]) {
  const int html = htmlSwitchIndex(argc, argv);
  if (html == 0) return readPlaceArguments(argc, argv, nativeArgv);
  if (html + 1 >= argc) {
    CommandLineRequest request;
    request.showUsage = true;
    request.usageExitCode = 1;
    return request;
  }
  std::vector<const char16_t*> rest;
  std::vector<const NativeArgument*> nativeRest;
  for (int index = 0; index < argc; ++index) {
    if (index == html || index == html + 1) continue;
    rest.push_back(argv[index]);
    if (nativeArgv != nullptr) nativeRest.push_back(nativeArgv[index]);
  }
  CommandLineRequest request =
      readPlaceArguments(static_cast<int>(rest.size()), rest.data(),
                         nativeArgv != nullptr ? nativeRest.data() : nullptr);
  request.htmlPath = argv[html + 1];
  if (!request.htmlPath.empty()) request.htmlFile = argumentPath(argv, nativeArgv, html + 1);
  return request;
}

namespace {

CommandLineRequest readPlaceArguments(int argc, const char16_t* const argv[],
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
  if (argc >= 3) {
    request.outputPath = argv[2];
    if (!request.outputPath.empty()) request.outputFile = argumentPath(argv, nativeArgv, 2);
  }
  if (argc >= 4) request.portfolioValue = parseAmount(argv[3]);
  return request;
}

}  // namespace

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

  // The report would replace the workbook it was made from.
  if (!request.outputPath.empty() && isSameFile(request.inputFile, request.outputFile)) {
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

  if (const int refused = refusedHtmlTarget(request); refused != 0) return refused;

  const Statement statement = importWorkbook(request.inputFile, !request.htmlPath.empty());
  if (!isLoaded(statement)) {
    writeStandardError(u"Error: " + statementError(statement) + u"\n");
    return 1;
  }

  // A NaN is not equal to zero and stays, as the user typed it.
  double portfolioValue = request.portfolioValue;
  if (portfolioValue == 0.0) portfolioValue = estimatePortfolioValue(statement, 0);

  Report report;
  computeReport(statement, portfolioValue, u"", 0, report);

  if (!request.htmlPath.empty() &&
      !writeHtmlReportFile(request.htmlFile, statement, report, request.inputPath)) {
    writeStandardError(u"Error: Could not write to " + request.htmlPath + u"\n");
    return 1;
  }
  if (request.outputPath.empty()) {
    printSummaryOf(statement, report);
    return finishOutput(0);
  }
  if (!writeCsvReport(request.outputFile, report)) {
    writeStandardError(u"Error: Could not write to " + request.outputPath + u"\n");
    return 1;
  }
  writeStandardOutput(u"Report written to: " + request.outputPath + u"\n\n");
  printSummaryOf(statement, report);
  return finishOutput(0);
}
