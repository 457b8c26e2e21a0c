// The console's arguments: portfolio value, paths, help and version switches, exit codes.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "text/unicode.h"
#include "support/xlsx_builder.h"
#include "xlsx/read_whole_file.h"

namespace {

// The argument vector as the entry point hands it on: one pointer per argument, then null.
std::vector<const char16_t*> argumentVector(const std::vector<std::u16string>& arguments) {
  // The pointers borrow the characters of the strings in arguments, so they hold only while that
  // vector lives and is not changed. Short strings keep their characters inside the string object,
  // and moving one would leave its pointer stale.
  std::vector<const char16_t*> pointers;
  for (const std::u16string& argument : arguments) pointers.push_back(argument.c_str());
  pointers.push_back(nullptr);
  return pointers;
}

// The count leaves out the closing null: {u"tavren", u"in.xlsx"} gives a count of 2 and three
// pointers. The temporary pointer vector lives until the call returns, but callers look at the
// request after their argument strings are gone, so the request must own its texts.
CommandLineRequest read(const std::vector<std::u16string>& arguments) {
  return readCommandLine(static_cast<int>(arguments.size()), argumentVector(arguments).data());
}

int run(const std::vector<std::u16string>& arguments) {
  return runCommandLine(static_cast<int>(arguments.size()), argumentVector(arguments).data());
}

TEST(CommandLine, PortfolioValueAcceptsCommaOrPointAndStopsAtTheFirstOddCharacter) {
  struct Case {
    const char16_t* text;
    double value;
  };
  // The first comma or point is the decimal mark and a second one ends the number, so "54.000,50"
  // is 54.000 and stops at the comma. Leading blanks are skipped, a space before three digits
  // joins the group, and an exponent counts: "-1,5e3" is -1.5 * 1000 = -1500. The fractions used
  // are exact in binary, which lets the check compare with plain equality.
  const Case cases[] = {
      {u"54000", 54000},    {u"54000,50", 54000.5}, {u"54000.50", 54000.5},
      {u"54 000", 54000},   {u"54.000,50", 54},     {u"-5", -5},
      {u"12,5", 12.5},      {u"  7,25zl", 7.25},    {u"abc", 0},
      {u"", 0},             {u"0", 0},              {u"-1,5e3", -1500},
  };
  for (const Case& c : cases) {
    const CommandLineRequest request = read({u"tavren", u"in.xlsx", u"out.csv", c.text});
    // Text that is no number is no usage error: "abc" and the empty text run on with the value 0.
    EXPECT_FALSE(request.showUsage);
    EXPECT_EQ(request.portfolioValue, c.value) << wideToUtf8(c.text);
  }
}

TEST(CommandLine, NotANumberCountsAsNoValue) {
  // Number parsers commonly accept the word "nan". NaN equals nothing, itself included, so if it
  // came through, this comparison with 0.0 would fail.
  const CommandLineRequest request = read({u"tavren", u"in.xlsx", u"", u"nan"});
  EXPECT_EQ(request.portfolioValue, 0.0);
}

TEST(CommandLine, PathsAndIgnoredExtras) {
  CommandLineRequest request = read({u"tavren", u"in.xlsx"});
  EXPECT_EQ(request.inputPath, u"in.xlsx");
  EXPECT_EQ(request.outputPath, u"");
  EXPECT_EQ(request.portfolioValue, 0.0);

  // A leading dash alone makes no switch, so "-in.xlsx" is a path. The empty text keeps the place
  // of the output, which is what lets a value follow without a report file, and the fourth
  // argument, "200", is dropped.
  request = read({u"tavren", u"-in.xlsx", u"", u"100", u"200"});
  EXPECT_FALSE(request.showUsage);
  EXPECT_EQ(request.inputPath, u"-in.xlsx");
  EXPECT_EQ(request.outputPath, u"");
  EXPECT_EQ(request.portfolioValue, 100.0);

  request = read({u"tavren", u"in.xlsx", u"wynik \u0142.csv"});
  EXPECT_EQ(request.outputPath, u"wynik \u0142.csv");
  // Without the system's own arguments the paths are made from the texts.
  EXPECT_EQ(request.inputFile, pathFromText(u"in.xlsx"));
  EXPECT_EQ(request.outputFile, pathFromText(u"wynik \u0142.csv"));
}

// "--html PATH" may stand anywhere after the input and takes no place of the others.
TEST(CommandLine, HtmlPageTakesNoPlaceOfTheOtherArguments) {
  // Each row moves the switch to another place and expects the same remaining arguments. In the
  // last row the second "--html" is the path, because the word after the switch is taken as it
  // stands.
  const struct {
    std::vector<std::u16string> arguments;
    std::u16string output;
    double value;
    std::u16string html;
  } cases[] = {
      {{u"tavren", u"in.xlsx", u"--html", u"r.html"}, u"", 0, u"r.html"},
      {{u"tavren", u"in.xlsx", u"--html", u"r.html", u"out.csv", u"5"}, u"out.csv", 5, u"r.html"},
      {{u"tavren", u"in.xlsx", u"out.csv", u"--html", u"r.html", u"5"}, u"out.csv", 5, u"r.html"},
      {{u"tavren", u"in.xlsx", u"out.csv", u"5", u"--html", u"r.html"}, u"out.csv", 5, u"r.html"},
      {{u"tavren", u"in.xlsx", u"out.csv", u"5"}, u"out.csv", 5, u""},
      {{u"tavren", u"in.xlsx", u"--html", u"--html"}, u"", 0, u"--html"},
  };
  for (const auto& c : cases) {
    const CommandLineRequest request = read(c.arguments);
    SCOPED_TRACE(c.arguments.size());
    EXPECT_FALSE(request.showUsage);
    EXPECT_EQ(request.inputPath, u"in.xlsx");
    EXPECT_EQ(request.outputPath, c.output);
    EXPECT_EQ(request.portfolioValue, c.value);
    EXPECT_EQ(request.htmlPath, c.html);
    EXPECT_EQ(request.htmlFile, c.html.empty() ? std::filesystem::path() : pathFromText(c.html));
  }
  // The input is never the switch, and the switch needs its path.
  EXPECT_EQ(read({u"tavren", u"--html", u"r.html"}).htmlPath, u"");
  // With no word after it the switch leads to the usage with exit code 1, unlike a help switch,
  // which gives 0.
  const CommandLineRequest alone = read({u"tavren", u"in.xlsx", u"out.csv", u"--html"});
  EXPECT_TRUE(alone.showUsage);
  EXPECT_EQ(alone.usageExitCode, 1);
}

#ifndef _WIN32
// Linux hands over bytes: the texts are for messages, the paths keep the bytes.
TEST(CommandLine, PathsKeepTheBytesOfTheArguments) {
  const std::vector<std::string> bytes = {"tavren", "Za\xBF\xF3\xB3\xE6.xlsx", "wynik\xB3.csv"};
  std::vector<std::u16string> texts;
  std::vector<const char*> native;
  // Both lists keep the order of bytes, so index n means the same argument in each. The native
  // pointers may be taken during the loop because bytes never changes; those into texts are made
  // after it, when that vector has stopped growing.
  for (const std::string& argument : bytes) {
    texts.push_back(utf8ToWide(argument));
    native.push_back(argument.c_str());
  }
  native.push_back(nullptr);
  const CommandLineRequest request =
      readCommandLine(3, argumentVector(texts).data(), native.data());
  EXPECT_EQ(request.inputPath, utf8ToWide(bytes[1]));
  EXPECT_EQ(request.inputFile.native(), bytes[1]);
  // The lone byte B3 is no valid UTF-8 and becomes one U+FFFD in the text, while the path below
  // still holds B3 itself.
  EXPECT_EQ(request.outputPath, u"wynik\uFFFD.csv");
  EXPECT_EQ(request.outputFile.native(), bytes[2]);
}
#endif

TEST(CommandLine, HelpSwitchesAreExactAndOnlyInFirstPlace) {
  struct Case {
    std::vector<std::u16string> arguments;
    bool usage;
    int exitCode;
  };
  // The exit code is compared only for rows that expect the usage; the 0 in the other rows is a
  // filler.
  const Case cases[] = {
      {{u"tavren"}, true, 1},
      {{u"tavren", u"--help"}, true, 0},
      {{u"tavren", u"-h"}, true, 0},
      {{u"tavren", u"-?"}, true, 0},
      {{u"tavren", u"/?"}, true, 0},
      {{u"tavren", u"--help", u"x.csv"}, true, 0},
      {{u"tavren", u"--HELP"}, false, 0},
      {{u"tavren", u"/h"}, false, 0},
      {{u"tavren", u"-help"}, false, 0},
      {{u"tavren", u"in.xlsx", u"--help"}, false, 0},
  };
  for (const Case& c : cases) {
    const CommandLineRequest request = read(c.arguments);
    EXPECT_EQ(request.showUsage, c.usage) << wideToUtf8(c.arguments.back());
    if (c.usage) {
      EXPECT_EQ(request.usageExitCode, c.exitCode);
    }
  }
}

TEST(CommandLine, VersionSwitchIsExactAndOnlyInFirstPlace) {
  EXPECT_TRUE(read({u"tavren", u"--version"}).showVersion);
  EXPECT_TRUE(read({u"tavren", u"--version", u"x.csv"}).showVersion);
  EXPECT_FALSE(read({u"tavren", u"--VERSION"}).showVersion);
  EXPECT_FALSE(read({u"tavren", u"in.xlsx", u"--version"}).showVersion);
  EXPECT_FALSE(read({u"tavren", u"--version"}).showUsage);
}

TEST(CommandLine, ExitCodes) {
  EXPECT_EQ(run({u"tavren", u"--help"}), 0);
  EXPECT_EQ(run({u"tavren", u"--version"}), 0);
  EXPECT_EQ(run({u"tavren"}), 1);
  // In the wrong letter case the switch is a workbook path, and the 1 comes from failing to open a
  // file of that name in the current folder.
  EXPECT_EQ(run({u"tavren", u"--HELP"}), 1);
  EXPECT_EQ(run({u"tavren", utf8ToWide(testTempPath("missing.xlsx"))}), 1);
}

TEST(CommandLine, UnwritableReportIsAFailureAndWritesNoFile) {
  const std::string input = testTempPath("one-deposit.xlsx");
  TestSheet cashSheet{"CASH OPERATION HISTORY",
                      {{sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")},
                       {sharedCell("deposit"), numberCell(45000), numberCell(1000)}}};
  ASSERT_TRUE(writeBytesToFile(input, buildWorkbook({cashSheet})));
  const std::string output = testTempPath("no-such-folder/out.csv");
  EXPECT_EQ(run({u"tavren", utf8ToWide(input), utf8ToWide(output)}), 1);
  EXPECT_EQ(readFileBytes(output), "");
  const std::string written = testTempPath("out.csv");
  // The same input with a writable path succeeds, which shows that the failure above came from the
  // output path and not from the workbook. The three bytes checked next are the UTF-8 byte order
  // mark.
  EXPECT_EQ(run({u"tavren", utf8ToWide(input), utf8ToWide(written)}), 0);
  EXPECT_EQ(readFileBytes(written).substr(0, 3), "\xEF\xBB\xBF");
}

}  // namespace
