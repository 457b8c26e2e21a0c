// Runs the built tool as a user would: its output, exit code and report file against hand-worked figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"
#include "support/xlsx_builder.h"
#include "text/version.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

// The expected figures are what the fixture's records give when worked out by hand.

namespace {

// The tests compare this text in full, so a change of wording or column spacing in the tool's
// usage must be made here too. Letters outside ASCII are spelled as UTF-8 bytes, which keeps the
// expected output independent of the compiler's source encoding.
const std::string kUsage =
    "tavren \xE2\x80\x94 QVM Trading Report Calculator\n\n"
    "Usage:\n"
    "  tavren.exe <input.xlsx> [output.csv] [portfolio_value_pln]\n\n"
    "Arguments:\n"
    "  input.xlsx       \xE2\x80\x94 QVM XLSX export file\n"
    "  output.csv       \xE2\x80\x94 Optional CSV output file (if omitted, prints summary)\n"
    "  portfolio_value  \xE2\x80\x94 Current portfolio value in PLN (default: 0)\n\n"
    "Examples:\n"
    "  tavren.exe report.xlsx\n"
    "  tavren.exe report.xlsx summary.csv 54000\n";

// One message serves a missing file, a file that is no workbook, and an input such as a folder or
// device; the tests cannot tell these causes apart by the text.
const std::string kOpenError = "Error: Nie mo\xC5\xBCna otworzy\xC4\x87 pliku XLSX.\n";
const std::string kSameFileError = "Error: The output file is the input file: ";
// This is the part after the path: the tests put "Error: " and the target path before it.
// kSameFileError is the opposite, a beginning to which the path and a line end are added.
const std::string kWorkbookTargetError =
    " is a workbook; the report is never written over a workbook.\n";
const std::string kStandardOutputError = "Error: Could not write to standard output\n";
const std::string kNoDataError =
    "Error: Brak danych \xE2\x80\x94 sprawd\xC5\xBA czy to poprawny eksport QVM.\n";

// Spreadsheet day numbers of the fixture's dates.
constexpr double k2020_01_01 = 43831;
// Whole days are integers and the time of day is the fraction, so 0.25 is 06:00. 2020 is a leap
// year: 44197 - 43831 = 366.
constexpr double k2021_01_01 = 44197;
constexpr double k2021_03_15 = 44270;
constexpr double k2021_06_01 = 44348;
constexpr double k2021_09_01 = 44440;
constexpr double k2021_12_31 = 44561;
constexpr double k2022_01_01 = 44562;

// Two closed positions (net 118 in 2021, -21 in 2022), equity 2500, and cash
// operations: deposits 2000, withdrawal 200, dividends net 8.5, interest net 2.5.
std::vector<TestSheet> accountSheets() {
  TestSheet closed{"CLOSED POSITION HISTORY", {}};
  // Tests change these rows by index, so their order matters: 0 and 1 hold the equity label and
  // its value, 2 is free for a currency, 3 is the header, 4 and 5 are the positions, 6 is the
  // total. The net results are 120.5 - 2 - 0.5 = 118 and -20 - 1 + 0 = -21, together 97. The
  // second position closes at midnight on 1 January and belongs to 2022. The total row repeats
  // these sums, so counting it as a trade would double them.
  closed.rows = {
      {sharedCell("Equity")},
      {numberCell(2500)},
      {},
      {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"), sharedCell("Open time"),
       sharedCell("Close time"), sharedCell("Gross P/L"), sharedCell("Commission"),
       sharedCell("Swap")},
      {numberCell(101), sharedCell("ABC.US"), sharedCell("BUY"), numberCell(44200.5),
       numberCell(k2021_03_15 + 0.25), numberCell(120.5), numberCell(-2), numberCell(-0.5)},
      {numberCell(102), sharedCell("\xC5\xBBYWIEC.PL"), sharedCell("SELL"), numberCell(44500),
       numberCell(k2022_01_01), numberCell(-20), numberCell(-1), numberCell(0)},
      {sharedCell("Total"), {}, {}, {}, {}, numberCell(100.5), numberCell(-3), numberCell(-0.5)},
  };
  TestSheet cash{"CASH OPERATION HISTORY", {}};
  // Row 0 is the header and rows 1 to 7 are the operations; column 2 is the time and column 5 the
  // amount, which other tests address by number. Each tax row lowers its own kind of income:
  // dividends are 10 - 1.5 = 8.5 and interest 3.25 - 0.75 = 2.5.
  cash.rows = {
      {sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Comment"),
       sharedCell("Symbol"), sharedCell("Amount")},
      {numberCell(1), sharedCell("deposit"), numberCell(k2020_01_01), sharedCell("in"), {},
       numberCell(1000)},
      {numberCell(2), sharedCell("deposit"), numberCell(k2021_01_01), {}, {}, numberCell(1000)},
      {numberCell(3), sharedCell("DIVIDENT"), numberCell(k2021_06_01), {}, sharedCell("ABC.US"),
       numberCell(10)},
      {numberCell(4), sharedCell("Withholding Tax"), numberCell(k2021_06_01), {},
       sharedCell("ABC.US"), numberCell(-1.5)},
      {numberCell(5), sharedCell("withdrawal"), numberCell(k2021_09_01), {}, {},
       numberCell(-200)},
      {numberCell(6), sharedCell("Free-funds Interest"), numberCell(k2021_12_31), {}, {},
       numberCell(3.25)},
      {numberCell(7), sharedCell("Free-funds Interest Tax"), numberCell(k2021_12_31), {}, {},
       numberCell(-0.75)},
  };
  // Tests reach the closed positions as sheet 0 and the cash operations as sheet 1, so this order
  // must stay.
  return {closed, cash};
}

// These three lines of the summary change with the portfolio value. The others depend on the
// workbook alone, so expectedSummary spells them out.
struct SummaryFigures {
  std::string openPositions;
  std::string totalProfit;
  std::string xirr;
};

// A box-drawing character takes three bytes in UTF-8, so the string constructor that repeats a
// single char cannot build the line. 59 pieces make 177 bytes.
std::string repeated(const char* piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The console summary of the fixture for one portfolio value.
std::string expectedSummary(const SummaryFigures& figures) {
  const std::string rule = repeated("\xE2\x95\x90", 59);
  const std::string thin = repeated("\xE2\x94\x80", 34);
  // Some literals are split after a byte escape, as in "2\xC2\xA0" "000,00": a hex escape takes in
  // every hex digit that follows, so the zeros would otherwise become part of it. The period runs
  // between the closing dates of the two trades; the first deposit, in 2020, does not widen it.
  return "\n" + rule + "\n" + "                    QVM Report Summary\n" + rule + "\n\n" +
         "\xF0\x9F\x93\x85 Period: 15.03.2021 \xE2\x86\x92 01.01.2022\n\n" +
         "\xF0\x9F\x92\xB0 Cash Flow:\n" +
         "   Total deposits:    2\xC2\xA0" "000,00 z\xC5\x82\n" +
         "   Total withdrawals: 200,00 z\xC5\x82\n" +
         "   Net deposited:     1\xC2\xA0" "800,00 z\xC5\x82\n" + "\n" +
         "\xF0\x9F\x93\x8A P/L Breakdown:\n" + "   Closed positions:  97,00 z\xC5\x82\n" +
         "   Open positions:    " + figures.openPositions + "\n" +
         "   Dividends (net):   8,50 z\xC5\x82\n" + "   Interest (net):    2,50 z\xC5\x82\n" +
         "   " + thin + "\n" + "   Total profit:      " + figures.totalProfit + "\n\n" +
         "\xF0\x9F\x93\x88 Returns:\n" + "   XIRR (annualized): " + figures.xirr + "\n" + "\n" +
         "\xF0\x9F\x93\x85 Yearly P/L:\n" + "   2021: 118,00 z\xC5\x82 (1 trades)\n" +
         "   2022: -21,00 z\xC5\x82 (1 trades)\n" + "\n" + rule + "\n" +
         "Trades: 2 | Cash ops: 7\n\n";
}

// Equity 2500: open 2500 - 1800 - 97 - 8.5 - 2.5 = 592, total 2500 - 1800 = 700.
const SummaryFigures kWithEquity{"592,00 z\xC5\x82", "700,00 z\xC5\x82", "+22.15%"};

// The report file of the fixture with no portfolio value (third argument -5).
const std::string kCsvWithoutValue =
    "\xEF\xBB\xBF# QVM Report Summary\n# Generated by tavren\n\n"
    "Category;Item;Value\n"
    "Dates;First trade;15.03.2021\n"
    "Dates;Last trade;01.01.2022\n"
    "CashFlow;Total deposits;2000\n"
    "CashFlow;Total withdrawals;200\n"
    "CashFlow;Net deposited;1800\n"
    "PnL;Closed positions (net);97\n"
    "PnL;Open positions (est.);0\n"
    "PnL;Dividends (net);8.5\n"
    "PnL;Interest (net);2.5\n"
    "PnL;Total profit;108\n"
    "Return;XIRR (annualized);0\n"
    "\n# Yearly P/L\n"
    "Year;Trades;GrossPnL;Commission;Swap;NetPnL\n"
    "2021;1;120.5;-2;-0.5;118\n"
    "2022;1;-20;-1;0;-21\n"
    "\n# Trades\n"
    "Date;Symbol;Type;GrossPnL;Commission;Swap;NetPnL\n"
    "15.03.2021;ABC.US;BUY;120.5;-2;-0.5;118\n"
    "01.01.2022;\xC5\xBBYWIEC.PL;SELL;-20;-1;0;-21\n"
    "\n# Cash Operations\n"
    "Date;Type;Symbol;Amount\n"
    "01.01.2020;deposit;;1000\n"
    "01.01.2021;deposit;;1000\n"
    "01.06.2021;DIVIDENT;ABC.US;10\n"
    "01.06.2021;Withholding Tax;ABC.US;-1.5\n"
    "01.09.2021;withdrawal;;-200\n"
    "31.12.2021;Free-funds Interest;;3.25\n"
    "31.12.2021;Free-funds Interest Tax;;-0.75\n";

// The text stream of the Windows run time ends lines with CR LF.
std::string withoutCarriageReturns(std::string text) {
  // This drops each carriage return, wherever it stands. Only the captured streams go through it;
  // report files are compared as raw bytes and must have plain line feeds on both platforms.
  std::erase(text, '\r');
  return text;
}

class ConsoleTool : public ::testing::Test {
 protected:
  // Google Test calls this once before the first test of the suite, so the workbooks made here are
  // shared. A test that needs other contents writes its own file instead of changing the account
  // workbook, on which the later tests depend.
  static void SetUpTestSuite() {
    ASSERT_TRUE(writeBytesToFile(accountPath(), buildWorkbook(accountSheets())));
    ASSERT_TRUE(writeTextToFile(testTempPath("notes.xlsx"), "These are not a workbook.\n"));
    // Two sheets with known names and no usable record: one has only its header, the other a
    // single row whose date is written with slashes, a form that is not read. The file opens as a
    // workbook, so the run ends with the no-data message and not with the open error.
    TestSheet emptyClosed{"CLOSED POSITION HISTORY",
                          {{sharedCell("Position"), sharedCell("Symbol"), sharedCell("Close time")}}};
    TestSheet textDates{"CASH OPERATION HISTORY",
                        {{sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")},
                         {sharedCell("deposit"), sharedCell("2021/01/01"), numberCell(1000)}}};
    ASSERT_TRUE(writeBytesToFile(testTempPath("no-data.xlsx"), buildWorkbook({emptyClosed, textDates})));
  }

  // The name has a space and Polish letters, so each run on this account also tests how arguments
  // are quoted and encoded. The literal is split before the "d" because that letter is a hex digit
  // and would join the escape.
  static std::string accountPath() { return testTempPath("konto \xC5\x82\xC3\xB3" "d\xC5\xBA.xlsx"); }

  static ProgramRun tavren(const std::vector<std::string>& arguments,
                           const std::string& outputPath = "") {
    ProgramRun run =
        runProgram(platformProgramPath(TAVREN_EXE), arguments, testTempFolder(), outputPath);
    // A fatal assertion needs a function that returns void, so this one only records the failure,
    // and the caller goes on to compare the empty or partial result.
    EXPECT_TRUE(run.started);
    run.output = withoutCarriageReturns(run.output);
    run.error = withoutCarriageReturns(run.error);
    return run;
  }
};

TEST_F(ConsoleTool, HelpSwitchesPrintTheUsage) {
  for (const char* help : {"--help", "-h", "-?", "/?"}) {
    // The extra argument shows that a switch in first place wins over whatever follows it, and
    // that no run on "ignored.csv" is tried.
    const ProgramRun run = tavren({help, "ignored.csv"});
    EXPECT_EQ(run.exitCode, 0) << help;
    EXPECT_EQ(run.output, kUsage) << help;
    EXPECT_EQ(run.error, "") << help;
  }
}

TEST_F(ConsoleTool, VersionSwitchPrintsTheVersion) {
  const ProgramRun run = tavren({"--version", "ignored.csv"});
  EXPECT_EQ(run.exitCode, 0);
  // The macro is a string literal that the compiler joins to its neighbours, so a new version
  // number needs no change here.
  EXPECT_EQ(run.output, "tavren " TAVREN_VERSION "\n");
  EXPECT_EQ(run.error, "");
}

TEST_F(ConsoleTool, OtherSwitchesAreTakenAsWorkbookPaths) {
  // A wrong letter case, a wrong number of dashes or an unknown switch is not reported as such:
  // the word is opened as a workbook, fails, and gives exit code 1 with nothing on standard
  // output.
  for (const char* notHelp : {"--HELP", "-help", "/h", "--VERSION", "-v"}) {
    const ProgramRun run = tavren({notHelp});
    EXPECT_EQ(run.exitCode, 1) << notHelp;
    EXPECT_EQ(run.output, "") << notHelp;
    EXPECT_EQ(run.error, kOpenError) << notHelp;
  }
}

#ifndef _WIN32
// On Windows a run without arguments is the window mode (tests/ui_win).
TEST_F(ConsoleTool, NoArgumentsPrintTheUsageAndFail) {
  const ProgramRun run = tavren({});
  EXPECT_EQ(run.exitCode, 1);
  // The usage goes to standard output even though the run fails, followed by one line that the
  // help switches do not print.
  EXPECT_EQ(run.output,
            kUsage + "\nThe window mode needs Windows; here give at least the workbook path.\n");
  EXPECT_EQ(run.error, "");
}
#endif

TEST_F(ConsoleTool, WorkbooksThatCannotBeImported) {
  struct Case {
    std::string path;
    std::string error;
  };
  const Case cases[] = {
      {testTempPath("missing.xlsx"), kOpenError},
      {testTempPath("notes.xlsx"), kOpenError},
      {testTempPath("no-data.xlsx"), kNoDataError},
  };
  for (const Case& c : cases) {
    // The three failing runs share one report path. It must still read as empty after each of
    // them, so no report may be started before the import has succeeded.
    const std::string output = testTempPath("never-written.csv");
    const ProgramRun run = tavren({c.path, output});
    EXPECT_EQ(run.exitCode, 1) << c.path;
    EXPECT_EQ(run.output, "") << c.path;
    EXPECT_EQ(run.error, c.error) << c.path;
    EXPECT_EQ(readFileBytes(output), "") << c.path;
  }
}

TEST_F(ConsoleTool, SummaryOnlyUsesTheEquityAsPortfolioValue) {
  // The first list names its type because the compiler cannot deduce one from nested braces; the
  // others convert to it. A value that is absent, empty, 0 or unreadable means none was given, and
  // the workbook's equity of 2500 steps in. The expected 22.15% values that equity on 01.01.2022:
  // 1000 grown for two years and 1000 for one, less 200 grown for four months, come to about 1493
  // + 1221 - 214 = 2500.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{accountPath()}, {accountPath(), ""}, {accountPath(), "", "0"},
        {accountPath(), "", "abc"}}) {
    const ProgramRun run = tavren(arguments);
    EXPECT_EQ(run.exitCode, 0) << arguments.size();
    EXPECT_EQ(run.output, expectedSummary(kWithEquity)) << arguments.size();
    EXPECT_EQ(run.error, "");
  }
}

TEST_F(ConsoleTool, ReportFileAndSummary) {
  const std::string output = testTempPath("raport \xC5\xBC\xC3\xB3\xC5\x82w.csv");
  // The old contents are longer than the report, so a write that did not cut the file down would
  // leave a tail of x and fail the byte comparison.
  ASSERT_TRUE(writeTextToFile(output, std::string(5000, 'x')));
  // A negative value differs from 0: it also keeps the equity out, so the open positions are 0 and
  // there is no return. The summary shows a dash for that return and the report file a 0.
  const ProgramRun run = tavren({accountPath(), output, "-5"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "Report written to: " + output + "\n\n" +
                            expectedSummary({"0,00 z\xC5\x82", "108,00 z\xC5\x82", "\xE2\x80\x94"}));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(readFileBytes(output), kCsvWithoutValue);
}

// The page is written beside the other output, which stays as it is without it.
TEST_F(ConsoleTool, HtmlPageBesideTheSummaryAndTheReport) {
  const std::string page = testTempPath("raport \xC5\xBC\xC3\xB3\xC5\x82w.html");
  const std::string output = testTempPath("report.csv");
  ASSERT_TRUE(writeTextToFile(page, std::string(50000, 'x')));
  const ProgramRun alone = tavren({accountPath(), "--html", page});
  EXPECT_EQ(alone.exitCode, 0);
  EXPECT_EQ(alone.output, expectedSummary(kWithEquity));
  EXPECT_EQ(alone.error, "");
  const std::string html = readFileBytes(page);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the page without scanning the rest.
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(html.find("<h2>Dywidendy wg kraju</h2>"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"n\">ABC.US</td>"), std::string::npos);
  // The closing tag and its line feed are eight characters. Were the page written into the old
  // 50000 bytes without cutting them off, the file would end in x.
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");

  // The switch and its path stand between the report path and the value here; both must still be
  // found in their places.
  const ProgramRun both = tavren({accountPath(), output, "--html", page, "-5"});
  EXPECT_EQ(both.exitCode, 0);
  EXPECT_EQ(both.output,
            "Report written to: " + output + "\n\n" +
                expectedSummary({"0,00 z\xC5\x82", "108,00 z\xC5\x82", "\xE2\x80\x94"}));
  EXPECT_EQ(readFileBytes(output), kCsvWithoutValue);
  EXPECT_EQ(readFileBytes(page).rfind("<!DOCTYPE html>", 0), 0u);
}

TEST_F(ConsoleTool, HtmlPageIsNeverWrittenOverAWorkbook) {
  const std::vector<std::uint8_t> workbook = buildWorkbook(accountSheets());
  const std::string workbookBytes(workbook.begin(), workbook.end());
  const std::string other = testTempPath("other account.xlsx");
  ASSERT_TRUE(writeTextToFile(other, workbookBytes));
  const std::string disguised = testTempPath("page.html");
  ASSERT_TRUE(writeTextToFile(disguised, workbookBytes));
  // The first target is refused for its name as well as its contents, the second for its contents
  // alone, since ".html" does not say workbook.
  for (const std::string& target : {other, disguised}) {
    const ProgramRun run = tavren({accountPath(), "--html", target});
    EXPECT_EQ(run.exitCode, 1) << target;
    EXPECT_EQ(run.output, "") << target;
    EXPECT_EQ(run.error, "Error: " + target + kWorkbookTargetError) << target;
    EXPECT_EQ(readFileBytes(target), workbookBytes) << target;
  }
  const std::string input = accountPath();
  const std::string before = readFileBytes(input);
  const ProgramRun same = tavren({input, "--html", input});
  EXPECT_EQ(same.exitCode, 1);
  // The input is a workbook too, so either refusal would fit. This message shows that the
  // comparison with the input is made before the check for a workbook.
  EXPECT_EQ(same.error, kSameFileError + input + "\n");
  EXPECT_EQ(readFileBytes(input), before);
  const ProgramRun noPath = tavren({input, "--html"});
  EXPECT_EQ(noPath.exitCode, 1);
  EXPECT_EQ(noPath.output, kUsage);
}

TEST_F(ConsoleTool, UnwritableReportPathPrintsOnlyTheError) {
  std::vector<std::string> paths = {testTempPath("no-such-folder/report.csv")};
#ifndef _WIN32
  // This Linux device opens normally and then fails each write for lack of space. It covers an
  // error that appears only when data is written or flushed, where the missing folder covers one
  // on opening.
  paths.push_back("/dev/full");
#endif
  for (const std::string& output : paths) {
    const ProgramRun run = tavren({accountPath(), output});
    EXPECT_EQ(run.exitCode, 1) << output;
    // The summary must not appear, so the report has to be written, and its failure noticed,
    // before anything is printed.
    EXPECT_EQ(run.output, "") << output;
    EXPECT_EQ(run.error, "Error: Could not write to " + output + "\n") << output;
  }
  // Only the first path is read back: reading /dev/full yields zero bytes without end.
  EXPECT_EQ(readFileBytes(paths[0]), "");
#ifndef _WIN32
  // Not replaced by a plain file holding the report.
  struct stat info;
  ASSERT_EQ(::stat("/dev/full", &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
#endif
}

TEST_F(ConsoleTool, PortfolioValueWithCommaPointSpaceOrMinus) {
  // 2400.5: open 2400.5 - 1800 - 97 - 8.5 - 2.5 = 492.5, total 600.5.
  // "2 400,5" reads as 2400.5; "2 40" reads as 2: open 2 - 1800 - 97 - 8.5 - 2.5 = -1906,
  // total -1798.
  // -5 means no value: open 0, total 97 + 8.5 + 2.5 = 108, no return.
  const SummaryFigures decimal{"492,50 z\xC5\x82", "600,50 z\xC5\x82", "+19.19%"};
  const SummaryFigures two{"-1\xC2\xA0" "906,00 z\xC5\x82", "-1\xC2\xA0" "798,00 z\xC5\x82",
                           "-91.81%"};
  const SummaryFigures none{"0,00 z\xC5\x82", "108,00 z\xC5\x82", "\xE2\x80\x94"};
  struct Case {
    const char* value;
    const SummaryFigures* figures;
  };
  // A space joins digits only when a group of three follows: in "2 400,5" it does, while in "2 40"
  // only two digits follow and the number ends at 2. The "0" row falls back to the equity and so
  // expects the same figures as a run without a value.
  const Case cases[] = {{"2400,5", &decimal}, {"2400.5", &decimal}, {"2 400,5", &decimal},
                        {"2 40", &two},       {"-5", &none},        {"0", &kWithEquity}};
  for (const Case& c : cases) {
    // Arguments beyond the value are ignored and must not change the output.
    const ProgramRun run = tavren({accountPath(), "", c.value, "extra", "ignored"});
    EXPECT_EQ(run.exitCode, 0) << c.value;
    EXPECT_EQ(run.output, expectedSummary(*c.figures)) << c.value;
  }
}

TEST_F(ConsoleTool, OutputThatIsTheInputIsRefusedAndTheWorkbookStays) {
  const std::string input = testTempPath("same.xlsx");
  const std::vector<std::uint8_t> workbook = buildWorkbook(accountSheets());
  ASSERT_TRUE(writeBytesToFile(input, workbook));
  const std::string link = testTempPath("same-link.xlsx");
  std::filesystem::create_hard_link(pathFromUtf8(input), pathFromUtf8(link));
  // These paths differ as text but lead to one file, so comparing names is not enough. A hard link
  // is a second name of equal rank, which resolving the path cannot reveal; the file's identity
  // has to be compared.
  std::vector<std::string> outputs = {input, testTempFolder() + "/./same.xlsx", link};
#ifdef _WIN32
  // The file system ignores letter case, so this is the same file too.
  outputs.push_back(testTempPath("SAME.XLSX"));
#else
  const std::string symlink = testTempPath("same-symlink.xlsx");
  // The target of a symbolic link is read relative to the folder of the link, so the bare file
  // name is enough.
  std::filesystem::create_symlink("same.xlsx", pathFromUtf8(symlink));
  outputs.push_back(symlink);
#endif
  for (const std::string& output : outputs) {
    const ProgramRun run = tavren({input, output});
    EXPECT_EQ(run.exitCode, 1) << output;
    EXPECT_EQ(run.output, "") << output;
    EXPECT_EQ(run.error, kSameFileError + output + "\n") << output;
    EXPECT_EQ(readFileBytes(input), std::string(workbook.begin(), workbook.end())) << output;
  }
  // Two files of the same contents are two files: the copy is refused as a
  // workbook, not as the input.
  const std::string copy = testTempPath("same-copy.xlsx");
  ASSERT_TRUE(writeBytesToFile(copy, workbook));
  const ProgramRun run = tavren({input, copy, "-5"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.error, "Error: " + copy + kWorkbookTargetError);
  EXPECT_EQ(readFileBytes(copy), std::string(workbook.begin(), workbook.end()));
}

// Another workbook under any name, or a name that says workbook: refused
// before anything is read or written, and every file stays as it was.
TEST_F(ConsoleTool, ReportIsNeverWrittenOverAWorkbook) {
  const std::vector<std::uint8_t> workbook = buildWorkbook(accountSheets());
  const std::string workbookBytes(workbook.begin(), workbook.end());
  // A ZIP archive without entries is just its end record: a four-byte signature and 18 more bytes,
  // 22 in all. The zeros are added as a counted string because a literal converted to a string
  // stops at its first zero byte.
  const std::string emptyArchive("PK\x05\x06" + std::string(18, '\0'));
  struct Case {
    std::string path;
    std::string bytes;  // written first; empty: the file does not exist
  };
  // The first case is caught by name and contents, the next two by contents under a harmless name,
  // and the last three by name alone, in capitals or small letters and whether or not the file
  // exists.
  std::vector<Case> cases = {
      {testTempPath("other account.xlsx"), workbookBytes},
      {testTempPath("backup.csv"), workbookBytes},
      {testTempPath("empty-archive.dat"), emptyArchive},
      {testTempPath("notes.XLSM"), "not a workbook yet\n"},
      {testTempPath("new report.ods"), ""},
      {testTempPath("new report.xls"), ""},
  };
  for (const Case& c : cases) {
    if (!c.bytes.empty()) {
      ASSERT_TRUE(writeTextToFile(c.path, c.bytes));
    }
  }
#ifndef _WIN32
  const std::string link = testTempPath("link to a workbook.csv");
  std::filesystem::create_symlink("backup.csv", pathFromUtf8(link));
  // The link joins the list after the files are written, since it needs no contents of its own:
  // reading it gives the bytes of "backup.csv". Its own name says nothing of a workbook, so the
  // check must follow the link.
  cases.push_back({link, workbookBytes});
#endif
  for (const Case& c : cases) {
    const ProgramRun run = tavren({accountPath(), c.path, "-5"});
    EXPECT_EQ(run.exitCode, 1) << c.path;
    EXPECT_EQ(run.output, "") << c.path;
    EXPECT_EQ(run.error, "Error: " + c.path + kWorkbookTargetError) << c.path;
    // Empty bytes stand for a file that was never made, so the refusal must not create it; the
    // other files must still be there with their old bytes.
    EXPECT_EQ(std::filesystem::exists(pathFromUtf8(c.path)), !c.bytes.empty()) << c.path;
    EXPECT_EQ(readFileBytes(c.path), c.bytes) << c.path;
  }
  // Only the name and the first bytes count: a report with "PK" in it is a report.
  const std::string report = testTempPath("PK report.csv");
  // Three bytes are one short of the archive signature, which takes four, so this file counts as
  // ordinary and is replaced by the report.
  ASSERT_TRUE(writeTextToFile(report, "PK\x03"));
  EXPECT_EQ(tavren({accountPath(), report, "-5"}).exitCode, 0);
  EXPECT_EQ(readFileBytes(report), kCsvWithoutValue);
}

// Inputs that are no regular file: each would block for ever or read without end.
TEST_F(ConsoleTool, InputThatIsNotAFileIsRefusedAtOnce) {
  std::vector<std::string> inputs = {testTempFolder()};
#ifdef _WIN32
  inputs.push_back("NUL");
  const wchar_t* pipeName = L"\\\\.\\pipe\\tavren-e2e-input";
  // The pipe has a server end that never sends anything, so a tool that opened it and read would
  // wait for ever. The handle must stay open until the runs are over, or the name would vanish and
  // the case would test a missing file.
  HANDLE server = CreateNamedPipeW(pipeName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                   4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  inputs.push_back("\\\\.\\pipe\\tavren-e2e-input");
#else
  const std::string fifo = testTempPath("pipe.xlsx");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for reading waits for a writer, /dev/zero never ends and /dev/null ends at
  // once. The names differ in kind, yet the tool must answer each with the same open error.
  inputs.insert(inputs.end(), {fifo, "/dev/zero", "/dev/null"});
#endif
  for (const std::string& input : inputs) {
    const ProgramRun run = tavren({input});
    EXPECT_EQ(run.exitCode, 1) << input;
    EXPECT_EQ(run.output, "") << input;
    EXPECT_EQ(run.error, kOpenError) << input;
  }
#ifdef _WIN32
  // The loop uses only checks that do not leave the test, so this line is reached even when one of
  // them fails.
  CloseHandle(server);
#endif
}

TEST_F(ConsoleTool, SummaryThatCannotBeWrittenIsAFailure) {
  const std::string report = testTempPath("written-before-the-summary.csv");
  for (const std::string& target : {platformProgramPath("/dev/full"), kClosedOutput}) {
    // The three runs print a summary, a report line with a summary, and the usage. Even the help
    // switch, which otherwise returns 0, must return 1 when its text cannot be delivered.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{accountPath()}, {accountPath(), report, "-5"}, {"--help"}}) {
      const ProgramRun run = tavren(arguments, target);
      EXPECT_EQ(run.exitCode, 1) << target << " " << arguments.size();
      EXPECT_EQ(run.error, kStandardOutputError) << target << " " << arguments.size();
    }
  }
  // The report itself was written before the summary failed.
  EXPECT_EQ(readFileBytes(report), kCsvWithoutValue);
}

// The summary with no unit after its amounts.
std::string withoutZlotyUnit(std::string text) {
  // The leading space belongs to the unit, so "97,00 zł" becomes "97,00" with no blank left at the
  // end. After an erase the rest of the text moves up to the same position, so the search goes on
  // from there without skipping anything.
  const std::string unit = " z\xC5\x82";
  for (std::size_t at = text.find(unit); at != std::string::npos; at = text.find(unit, at)) {
    text.erase(at, unit.size());
  }
  return text;
}

// An account in another currency: the summary is the same bytes as for PLN, and
// one line on standard error says that its amounts are not PLN. The block
// names the currency in either of the exports' two layouts. A currency that is
// no code is unknown: the summary's amounts have no unit, and the warning
// quotes the text.
TEST_F(ConsoleTool, AccountInAnotherCurrencyIsWarnedAboutOnStandardError) {
  const std::string warning =
      "Uwaga: rachunek w walucie EUR \xE2\x80\x94 kwoty nie s\xC4\x85 w PLN, szacunek podatku "
      "pomini\xC4\x99ty.\n";
  const std::string unknown =
      "Uwaga: nie rozpoznano waluty rachunku (\xE2\x80\x9E" "Euro\xE2\x80\x9D) \xE2\x80\x94 "
      "szacunek podatku pomini\xC4\x99ty.\n";
  std::vector<TestSheet> labelOverValue = accountSheets();
  // Here the label joins the equity header in row 0 and the code stands below it in row 1; the
  // next variant puts both in the blank row 2, side by side.
  labelOverValue[0].rows[0].push_back(sharedCell("Currency"));
  labelOverValue[0].rows[1].push_back(sharedCell("EUR"));
  std::vector<TestSheet> sideBySide = accountSheets();
  sideBySide[0].rows[2] = {sharedCell("Currency"), sharedCell("EUR")};
  std::vector<TestSheet> pln = accountSheets();
  pln[0].rows[2] = {sharedCell("Currency"), sharedCell("PLN")};
  std::vector<TestSheet> word = accountSheets();
  // The trailing blank is deliberate test input: the warning quotes the word without it, so the
  // text is trimmed before it is shown.
  word[0].rows[2] = {sharedCell("Currency"), sharedCell("Euro ")};
  const std::string summaryText = expectedSummary(kWithEquity);
  struct Case {
    const char* file;
    const std::vector<TestSheet>* sheets;
    std::string error;
    std::string output;
  };
  // Naming PLN gives the same result as naming no currency. Only the last row expects amounts
  // without a unit; the report file has no units at all, which is why one expected text serves the
  // four workbooks.
  const Case cases[] = {{"eur-over.xlsx", &labelOverValue, warning, summaryText},
                        {"eur-beside.xlsx", &sideBySide, warning, summaryText},
                        {"pln.xlsx", &pln, "", summaryText},
                        {"euro-word.xlsx", &word, unknown, withoutZlotyUnit(summaryText)}};
  const std::string report = testTempPath("eur.csv");
  for (const Case& c : cases) {
    const std::string input = testTempPath(c.file);
    ASSERT_TRUE(writeBytesToFile(input, buildWorkbook(*c.sheets)));
    const ProgramRun summary = tavren({input});
    EXPECT_EQ(summary.exitCode, 0) << c.file;
    EXPECT_EQ(summary.output, c.output) << c.file;
    EXPECT_EQ(summary.error, c.error) << c.file;
    const ProgramRun written = tavren({input, report, "-5"});
    EXPECT_EQ(written.exitCode, 0) << c.file;
    EXPECT_EQ(written.error, c.error) << c.file;
    EXPECT_EQ(readFileBytes(report), kCsvWithoutValue) << c.file;
    // A report that cannot be written gives only its error line.
    const std::string unwritable = testTempPath("no-such-folder/eur.csv");
    const ProgramRun failed = tavren({input, unwritable});
    EXPECT_EQ(failed.error, "Error: Could not write to " + unwritable + "\n") << c.file;
  }
}

// The open-position sheet changes neither the summary nor the report file.
TEST_F(ConsoleTool, OpenPositionSheetLeavesTheOutputsAsTheyAre) {
  std::vector<TestSheet> sheets = accountSheets();
  // The new sheet comes first, so the other two must be found by name and not by position. Its
  // profit of 250 differs from the 592 worked out from the equity and would show at once if it
  // were used.
  sheets.insert(sheets.begin(),
                TestSheet{"OPEN POSITION 31122021",
                          {{sharedCell("Position"), sharedCell("Symbol"), sharedCell("Volume"),
                            sharedCell("Open time"), sharedCell("Gross P/L")},
                           {numberCell(103), sharedCell("ABC.US"), numberCell(5),
                            numberCell(k2021_06_01), numberCell(250)}}});
  const std::string input = testTempPath("open-positions.xlsx");
  ASSERT_TRUE(writeBytesToFile(input, buildWorkbook(sheets)));
  const ProgramRun summary = tavren({input});
  EXPECT_EQ(summary.exitCode, 0);
  EXPECT_EQ(summary.output, expectedSummary(kWithEquity));
  EXPECT_EQ(summary.error, "");
  const std::string report = testTempPath("open-positions.csv");
  EXPECT_EQ(tavren({input, report, "-5"}).exitCode, 0);
  EXPECT_EQ(readFileBytes(report), kCsvWithoutValue);
}

// Amounts and dates written as text in their usual forms are the same figures
// as the numbers they spell.
TEST_F(ConsoleTool, AmountsAndDatesWrittenAsTextGiveTheSameSummary) {
  std::vector<TestSheet> sheets = accountSheets();
  // This text is the moment the fixture gives as 44270.25. The other cells cover a decimal comma,
  // blanks around a number, a date with points, and a no-break space between thousands, so "1
  // 000,00" must come out as 1000.
  sheets[0].rows[4][4] = sharedCell("2021-03-15 06:00:00");
  sheets[0].rows[4][5] = sharedCell("120,5");
  sheets[0].rows[5][6] = inlineCell(" -1.00 ");
  sheets[1].rows[1][2] = sharedCell("01.01.2020");
  sheets[1].rows[1][5] = sharedCell("1\xC2\xA0" "000,00");
  const std::string input = testTempPath("written-as-text.xlsx");
  ASSERT_TRUE(writeBytesToFile(input, buildWorkbook(sheets)));
  const ProgramRun summary = tavren({input});
  EXPECT_EQ(summary.exitCode, 0);
  EXPECT_EQ(summary.output, expectedSummary(kWithEquity));
  EXPECT_EQ(summary.error, "");
}

// Data rows whose date or amount cannot be read are left out of the figures,
// one line per sheet on standard error says so, and the outputs keep their form.
TEST_F(ConsoleTool, RowsThatCannotBeReadAreLeftOutAndWarnedAbout) {
  std::vector<TestSheet> sheets = accountSheets();
  auto& closedRows = sheets[0].rows;
  // Index 6 is just before the total, so the new rows are 7 and 8 of the sheet, counted from 1.
  // One has month 13 and the other a unit after its amount, which a cell may not have although the
  // command line reads "7,25zl" as 7.25. The total row has no date either but is not counted: the
  // warning says 2.
  closedRows.insert(closedRows.begin() + 6,
                    {{numberCell(103), sharedCell("ABC.US"), sharedCell("BUY"), numberCell(44200),
                      sharedCell("2021-13-01"), numberCell(5), numberCell(0), numberCell(0)},
                     {numberCell(104), sharedCell("ABC.US"), sharedCell("BUY"), numberCell(44200),
                      numberCell(k2021_03_15), sharedCell("12 z\xC5\x82"), numberCell(0), numberCell(0)}});
  // 1e999 is beyond the range of a double, so the amount counts as unreadable instead of becoming
  // infinite. The row follows the header and seven operations, which makes it row 9.
  sheets[1].rows.push_back({numberCell(8), sharedCell("deposit"), numberCell(k2021_01_01), {}, {},
                            sharedCell("1e999")});
  const std::string warnings =
      "Uwaga: 2 wiersze arkusza \"CLOSED POSITION HISTORY\" maj\xC4\x85 nieczyteln\xC4\x85 "
      "dat\xC4\x99 lub kwot\xC4\x99 (pierwszy: wiersz 7); pomini\xC4\x99to je.\n"
      "Uwaga: 1 wiersz arkusza \"CASH OPERATION HISTORY\" ma nieczyteln\xC4\x85 "
      "dat\xC4\x99 lub kwot\xC4\x99 (wiersz 9); pomini\xC4\x99to go.\n";
  const std::string input = testTempPath("unreadable-rows.xlsx");
  ASSERT_TRUE(writeBytesToFile(input, buildWorkbook(sheets)));
  const ProgramRun summary = tavren({input});
  EXPECT_EQ(summary.exitCode, 0);
  EXPECT_EQ(summary.output, expectedSummary(kWithEquity));
  EXPECT_EQ(summary.error, warnings);
  const std::string report = testTempPath("unreadable-rows.csv");
  const ProgramRun written = tavren({input, report, "-5"});
  EXPECT_EQ(written.exitCode, 0);
  EXPECT_EQ(written.error, warnings);
  EXPECT_EQ(readFileBytes(report), kCsvWithoutValue);
}

// The console shows nothing of the open positions and does not read their
// sheet: one that is damaged does not fail the run.
TEST_F(ConsoleTool, ADamagedOpenPositionSheetIsNotRead) {
  std::vector<TestSheet> sheets = accountSheets();
  sheets.insert(sheets.begin(),
                TestSheet{"OPEN POSITION 31122021",
                          {{sharedCell("Position"), sharedCell("Symbol"), sharedCell("Open time"),
                            sharedCell("Gross P/L")},
                           {numberCell(103), inlineCell("DAMAGED-HERE"), numberCell(k2021_06_01),
                            numberCell(250)}}});
  std::vector<std::uint8_t> book = buildWorkbook(sheets);
  const std::string mark = "DAMAGED-HERE";
  // The search works on the raw bytes of the file, so the mark must stand there uncompressed. It
  // is an inline cell to keep it inside the damaged sheet: a shared string lives in a separate
  // part that the other sheets need too. The change below flips a D to a d, so the XML stays well
  // formed and only the checksum can reveal it.
  const auto found = std::search(book.begin(), book.end(), mark.begin(), mark.end());
  ASSERT_NE(found, book.end());
  *found ^= 0x20;  // the part no longer matches its CRC-32
  const std::string input = testTempPath("damaged-open-sheet.xlsx");
  ASSERT_TRUE(writeBytesToFile(input, book));
  const ProgramRun summary = tavren({input});
  EXPECT_EQ(summary.exitCode, 0);
  EXPECT_EQ(summary.output, expectedSummary(kWithEquity));
  EXPECT_EQ(summary.error, "");
  // The report page shows the sheet, so with one the damage fails the run, as in the window.
  const std::string page = testTempPath("damaged.html");
  // The same workbook that just gave a full summary now fails before anything is printed, and no
  // page is left behind. Only the start of the message is checked.
  const ProgramRun withPage = tavren({input, "--html", page});
  EXPECT_EQ(withPage.exitCode, 1);
  EXPECT_EQ(withPage.output, "");
  EXPECT_EQ(withPage.error.rfind("Error: ", 0), 0u) << withPage.error;
  EXPECT_FALSE(std::filesystem::exists(pathFromUtf8(page)));
}

#ifndef _WIN32
// A Linux file name is bytes in no particular encoding: names in ISO-8859-2
// are opened and created as they are. Messages show them as UTF-16 text,
// where each stray byte is U+FFFD.
TEST_F(ConsoleTool, PathsThatAreNotUtf8AreUsedAsTheirBytes) {
  const std::string input = testTempPath("Za\xBF\xF3\xB3\xE6.xlsx");
  ASSERT_TRUE(writeBytesToFile(input, buildWorkbook(accountSheets())));
  const std::string output = testTempPath("wynik\xB3.csv");
  // The stray byte B3 appears in messages as EF BF BD, the UTF-8 form of U+FFFD. The shown name is
  // therefore a different path from the one written, and the last check makes sure that no file
  // was created under it.
  const std::string shown = testTempPath("wynik\xEF\xBF\xBD.csv");
  const ProgramRun run = tavren({input, output, "-5"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.error, "");
  // Only the first line holds the path, so the comparison stops at the first line feed.
  EXPECT_EQ(run.output.substr(0, run.output.find('\n')), "Report written to: " + shown);
  EXPECT_EQ(readFileBytes(output), kCsvWithoutValue);
  EXPECT_FALSE(std::filesystem::exists(shown));
}
#endif

}  // namespace
