// The built tool given several workbooks: one account's overlapping exports, two accounts, failures that write nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/xlsx_builder.h"

namespace {

// Spreadsheet day numbers.
constexpr double kDays[] = {43831, 44197, 44270, 44348, 44440, 44561, 44562, 44700};

// The gross results are values a double holds exactly, so their sums carry no rounding. Numbers
// don't follow time: 503 closes before 502.
struct Position {
  int number;
  int day;  // into kDays
  const char* symbol;
  double gross;
};

struct Operation {
  int id;
  int day;
  const char* type;
  double amount;
};

// One account's whole history, in time order as its exports list it.
const Position kPositions[] = {{501, 1, "ABC.US", 120.5}, {503, 2, "CDR.PL", -20}, {502, 4, "ABC.US", 31.25},
                               {504, 7, "KGH.PL", 7.125}};
// 1000.1 and -200.3 have no exact binary form, so adding the same amounts in another order may
// change the last digits of a sum.
const Operation kOperations[] = {{1, 0, "deposit", 1000},          {2, 1, "deposit", 1000.1},
                                 {3, 3, "DIVIDENT", 10},           {4, 3, "Withholding Tax", -1.5},
                                 {5, 5, "withdrawal", -200.3},     {6, 6, "Free-funds Interest", 3.25}};

struct ExportShape {
  std::string account;
  std::string owner;
  std::string currency;
  // Both ends belong to the range, so 0 and 0 mean one record, not none. The last index must stay
  // below the array's length: 4 for positions, 6 for operations.
  std::size_t firstPosition, lastPosition;    // a range of kPositions
  std::size_t firstOperation, lastOperation;  // a range of kOperations
  // With 0 here the tool's estimate comes from the account's records instead, as the figures
  // expected for kOther show.
  double equity;
  std::string openSheet;  // the open-position sheet's name, with the export date
};

std::vector<TestCell> block(const char* label, const std::string& value) {
  return {sharedCell(label), sharedCell(value)};
}

// Builds one export in memory: an open-position sheet that has a name but no rows, then the closed
// positions, then the cash operations. The empty rows set the header blocks apart from the tables.
std::vector<std::uint8_t> exportWorkbook(const ExportShape& shape) {
  TestSheet closed{"CLOSED POSITION HISTORY", {}};
  closed.rows = {block("Name and surname", shape.owner), block("Account", shape.account),
                 block("Currency", shape.currency), {},
                 {sharedCell("Balance"), sharedCell("Equity")}, {numberCell(0), numberCell(shape.equity)}, {},
                 {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"), sharedCell("Close time"),
                  sharedCell("Gross P/L"), sharedCell("Commission"), sharedCell("Swap")}};
  for (std::size_t i = shape.firstPosition; i <= shape.lastPosition; ++i) {
    const Position& p = kPositions[i];
    // Adding 0.5 to the day number makes the close time noon. Commission and swap take 1.75 off
    // each position, so 501 nets 120.5 - 1.75 = 118.75.
    closed.rows.push_back({numberCell(p.number), sharedCell(p.symbol), sharedCell("BUY"),
                           numberCell(kDays[p.day] + 0.5), numberCell(p.gross), numberCell(-1.25),
                           numberCell(-0.5)});
  }
  TestSheet cash{"CASH OPERATION HISTORY",
                 {block("Account", shape.account), {},
                  {sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")}}};
  for (std::size_t i = shape.firstOperation; i <= shape.lastOperation; ++i) {
    const Operation& o = kOperations[i];
    cash.rows.push_back({numberCell(o.id), sharedCell(o.type), numberCell(kDays[o.day]), numberCell(o.amount)});
  }
  return buildWorkbook({{shape.openSheet, {}}, closed, cash});
}

// kEarly holds positions 501, 503, 502 and kLate 503, 502, 504; operations 3 and 4 are in both as
// well. Together they make up kWhole. kLate has kWhole's equity and sheet date, so a merge that
// kept kEarly's 1800 would not give kWhole's profit.
const ExportShape kWhole{"111", "Anna Nowak", "PLN", 0, 3, 0, 5, 2400, "OPEN POSITION 31052022"};
const ExportShape kEarly{"111", "Anna Nowak", "PLN", 0, 2, 0, 3, 1800, "OPEN POSITION 30062021"};
const ExportShape kLate{"111", "Anna Nowak", "PLN", 1, 3, 2, 5, 2400, "OPEN POSITION 31052022"};
// Another account: 500 paid in, one position of 40.
const ExportShape kOther{"222", "Anna Nowak", "PLN", 0, 0, 0, 0, 0, "OPEN POSITION 31052022"};

class ExportSetTool : public ::testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros return without a value and so can't stand in a function
  // that returns one. A failed write is recorded and the test goes on.
  static std::string written(const std::string& name, const ExportShape& shape) {
    const std::string path = testTempPath(name);
    EXPECT_TRUE(writeBytesToFile(path, exportWorkbook(shape)));
    return path;
  }

  static ProgramRun tavren(const std::vector<std::string>& arguments) {
    // Successive calls reuse the same output files in this folder. Each run's text is already held
    // in its ProgramRun, so a later call can't change an earlier result.
    ProgramRun run = runProgram(platformProgramPath(TAVREN_EXE), arguments, testTempFolder());
    EXPECT_TRUE(run.started);
    // Without this, line ends written as \r\n on Windows would not match the expected texts, which
    // use \n alone.
    std::erase(run.output, '\r');
    std::erase(run.error, '\r');
    return run;
  }
};

// The summary and the report, whose sums are written at full precision, show
// the records and the order they were added in.
TEST_F(ExportSetTool, OverlappingExportsOfOneAccountReportAsItsWholeExport) {
  const std::string whole = written("whole.xlsx", kWhole);
  // The upper-case extension here and .xlsm on the next file must both be taken as inputs.
  const std::string early = written("2021.XLSX", kEarly);
  const std::string late = written("2021-2022.xlsm", kLate);
  const std::string report = testTempPath("report.csv");
  // Three rounds: no report, a report path, and a path with a value of 3000. The size of extra, 0
  // to 2, names the round in a failure message.
  for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {report}, {report, "3000"}}) {
    std::vector<std::string> one = {whole};
    one.insert(one.end(), extra.begin(), extra.end());
    const ProgramRun expected = tavren(one);
    // Read before the inner loop, which deletes this file and has it written again from the
    // overlapping exports.
    const std::string expectedReport = readFileBytes(report);
    ASSERT_EQ(expected.exitCode, 0);
    // Both orders must give the same bytes, so the result can't depend on which export is named
    // first.
    for (const std::vector<std::string>& inputs : {std::vector<std::string>{early, late}, {late, early}}) {
      std::vector<std::string> set = inputs;
      set.insert(set.end(), extra.begin(), extra.end());
      // Deletes the previous report, so a run that writes none can't pass on the old file.
      // Removing a file that isn't there is no error, which the round without a report relies on.
      std::filesystem::remove(pathFromUtf8(report));
      const ProgramRun run = tavren(set);
      EXPECT_EQ(run.exitCode, 0) << extra.size();
      EXPECT_EQ(run.output, expected.output) << extra.size();
      EXPECT_EQ(run.error, "") << extra.size();
      EXPECT_EQ(readFileBytes(report), expectedReport) << extra.size();
    }
  }
}

// Both accounts hold position 501 and operation 1. The totals count them twice, so repeated
// numbers are dropped only within one account, not across accounts.
TEST_F(ExportSetTool, TwoAccountsInPlnGiveTheirSummedFigures) {
  const std::string whole = written("konto-111.xlsx", kWhole);
  const std::string other = written("konto-222.xlsx", kOther);
  const ProgramRun run = tavren({whole, other});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.error, "");
  // 1000 + 1000.10 + 1000 paid in; 4 + 1 positions; 6 + 1 operations.
  EXPECT_NE(run.output.find("   Total deposits:    3\xC2\xA0" "000,10 z\xC5\x82\n"), std::string::npos);
  // The profit checked next is 2400 + 1118.75 = 3518.75, less 3000.10 - 200.30 = 2799.80, which
  // leaves 718.95.
  EXPECT_NE(run.output.find("Trades: 5 | Cash ops: 7\n"), std::string::npos);
  // The value defaults to the sum of the accounts' estimates: the equity 2400,
  // and 1000 + 118.75 of the account without one; less 2799.80 paid in.
  EXPECT_NE(run.output.find("   Total profit:      718,95 z\xC5\x82\n"), std::string::npos);
}

TEST_F(ExportSetTool, DifferentOwnersAndAnAccountWithoutRatesAreToldOnStandardError) {
  ExportShape otherPerson = kOther;
  otherPerson.owner = "Jan Kowalski";
  // Still owned by Anna Nowak, like kWhole, so the warning about owners must name her once
  // although two of the three accounts are hers.
  ExportShape euro = kOther;
  euro.account = "333";
  euro.currency = "EUR";
  const std::string whole = written("owner-a.xlsx", kWhole);
  const std::string other = written("owner-b.xlsx", otherPerson);
  const std::string inEuro = written("konto-eur.xlsx", euro);
  const ProgramRun run = tavren({whole, other, inEuro});
  EXPECT_EQ(run.exitCode, 0);
  // The b after \xB3 is written as \x62 because a plain b is a hex digit and would be read as part
  // of the escape before it.
  EXPECT_EQ(run.error,
            "Uwaga: eksporty r\xC3\xB3\xC5\xBCnych os\xC3\xB3\x62: Anna Nowak, Jan Kowalski.\n"
            "Uwaga: rachunek 333 (EUR) pomini\xC4\x99ty w sumach i podatku \xE2\x80\x94 brak kurs\xC3\xB3w NBP.\n");
  // The account left out adds nothing: the figures are those of the other two.
  EXPECT_EQ(run.output, tavren({whole, other}).output);
}

TEST_F(ExportSetTool, AnInputThatCannotBeReadFailsTheRunAndWritesNothing) {
  const std::string whole = written("present.xlsx", kWhole);
  // This path is never written. It comes after a readable workbook, so one bad input must fail the
  // whole run rather than be skipped.
  const std::string missing = testTempPath("missing.xlsx");
  const std::string report = testTempPath("never.csv");
  const ProgramRun run = tavren({whole, missing, report, "100"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.error, "Error: " + missing + ": Nie mo\xC5\xBCna otworzy\xC4\x87 pliku XLSX.\n");
  EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(report)));
}

TEST_F(ExportSetTool, TheReportIsNeverWrittenOverAWorkbookNorOverAnInput) {
  const std::string first = written("first.xlsx", kEarly);
  const std::string second = written("second.xlsx", kLate);
  const std::string secondBytes = readFileBytes(second);
  // A workbook's bytes under a .csv name: only the content can give it away.
  const std::string disguised = testTempPath("disguised.csv");
  ASSERT_TRUE(writeTextToFile(disguised, secondBytes));
  const std::string link = testTempPath("second-link.csv");
  // A hard link is a second name for the same file, so writing to it would change second.xlsx. Its
  // content is a workbook too, yet the message expected is the one about the input file, so that
  // check has to win.
  std::filesystem::create_hard_link(pathFromUtf8(second), pathFromUtf8(link));
  struct Case {
    std::string output;
    std::string error;
  };
  const Case cases[] = {
      {disguised, "Error: " + disguised + " is a workbook; the report is never written over a workbook.\n"},
      {testTempPath("new.xlsb"), "Error: " + testTempPath("new.xlsb") +
                                     " is a workbook; the report is never written over a workbook.\n"},
      {link, "Error: The output file is the input file: " + link + "\n"},
  };
  for (const Case& c : cases) {
    // The path before the final amount is taken as the report even when it has a workbook name, as
    // new.xlsb does.
    const ProgramRun run = tavren({first, second, c.output, "-5"});
    EXPECT_EQ(run.exitCode, 1) << c.output;
    EXPECT_EQ(run.output, "") << c.output;
    EXPECT_EQ(run.error, c.error) << c.output;
  }
  // Checks the files as well as the messages: a refusal that came after the output was opened
  // would already have emptied them.
  EXPECT_EQ(readFileBytes(second), secondBytes);
  EXPECT_EQ(readFileBytes(disguised), secondBytes);
  EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(testTempPath("new.xlsb"))));
}

}  // namespace
