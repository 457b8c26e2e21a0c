#include "app/command_line.h"

#include <string>

#include "analysis/report.h"
#include "app/console.h"
#include "app/csv_report.h"
#include "text/format.h"
#include "app/summary.h"
#include "statement/import.h"
#include "text/version.h"

namespace {

bool isHelpSwitch(const std::u16string& argument) {
  return argument == u"--help" || argument == u"-h" || argument == u"-?";
}

}  // namespace

CommandLineRequest readCommandLine(int argc, const char16_t* const argv[]) {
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
  if (request.inputPath == u"--version") {
    request.showVersion = true;
    return request;
  }
  if (argc >= 3) request.outputPath = argv[2];
  if (argc >= 4) request.portfolioValue = parseAmount(argv[3]);
  return request;
}

void printUsage() {
  writeStandardOutput(u"tavren \u2014 QVM Trading Report Calculator\n\n");
  writeStandardOutput(u"Usage:\n");
  writeStandardOutput(u"  tavren.exe <input.xlsx> [output.csv] [portfolio_value_pln]\n\n");
  writeStandardOutput(u"Arguments:\n");
  writeStandardOutput(u"  input.xlsx       \u2014 QVM XLSX export file\n");
  writeStandardOutput(
      u"  output.csv       \u2014 Optional CSV output file (if omitted, prints summary)\n");
  writeStandardOutput(u"  portfolio_value  \u2014 Current portfolio value in PLN (default: 0)\n\n");
  writeStandardOutput(u"Examples:\n");
  writeStandardOutput(u"  tavren.exe report.xlsx\n");
  writeStandardOutput(u"  tavren.exe report.xlsx summary.csv 54000\n");
}

int runCommandLine(int argc, const char16_t* const argv[]) {
  const CommandLineRequest request = readCommandLine(argc, argv);
  if (request.showUsage) {
    printUsage();
    return request.usageExitCode;
  }
  if (request.showVersion) {
    std::u16string version = u"tavren ";
    version += kVersion;
    writeStandardOutput(version + u"\n");
    return 0;
  }

  const Statement statement = loadStatement(request.inputPath);
  if (!statement.ok) {
    writeStandardError(u"Error: " + statement.error + u"\n");
    return 1;
  }

  // A NaN is not equal to zero and stays, as the user typed it.
  double portfolioValue = request.portfolioValue;
  if (portfolioValue == 0.0) portfolioValue = estimatePortfolioValue(statement, 0);

  Report report;
  computeReport(statement, portfolioValue, u"", 0, report);

  if (request.outputPath.empty()) {
    printSummary(report);
    return 0;
  }
  if (!writeCsvReport(request.outputPath, report)) {
    writeStandardError(u"Error: Could not write to " + request.outputPath + u"\n");
    return 1;
  }
  writeStandardOutput(u"Report written to: " + request.outputPath + u"\n\n");
  printSummary(report);
  return 0;
}
