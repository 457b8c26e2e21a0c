// The report's path against workbooks: names, first bytes, and the reading of those bytes from files.
#include "app/report_target.h"

#include <gtest/gtest.h>

#include <string>

#include "support/xlsx_builder.h"
#include "text/unicode.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Checks how a report path is recognised as a workbook, so that a report doesn't replace one. The
// first tests take the parts alone: hasWorkbookName judges the text of a path, startsLikeWorkbook
// judges leading bytes, and readFileHead fetches those bytes from disk. The last test covers
// isWorkbookTarget, where either the name or the content is enough. Most checks are tables of
// cases, with the failing input printed.
TEST(ReportTarget, WorkbookNamesInAnyLetterCase) {
  struct Case {
    const char16_t* path;
    bool workbook;
  };
  // Only the last extension counts, so konto.xlsx.csv is no workbook, and a bare xlsx without a
  // dot has no extension at all.
  const Case cases[] = {
      {u"konto.xlsx", true},
      {u"C:\\Users\\Anna\\KONTO.XLSX", true},
      {u"/home/anna/konto.Xlsm", true},
      {u"konto.xlsb", true},
      {u"konto.xls", true},
      {u"konto.ods", true},
      {u"konto.ODS", true},
      // Windows opens these as konto.xlsx.
      {u"konto.xlsx.", true},
      {u"konto.xlsx . ", true},
      {u"konto.csv", false},
      {u"konto.xlsx.csv", false},
      {u"konto.xlsxx", false},
      {u"xlsx", false},
      {u"konto_xlsx", false},
      {u"", false},
      {u".", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hasWorkbookName(c.path), c.workbook) << wideToUtf8(c.path);
  }
}

TEST(ReportTarget, WorkbookSignatures) {
  struct Case {
    std::string bytes;
    bool workbook;
  };
  // Lengths are given where a literal could hold a zero byte, which would otherwise cut the string
  // short. A signature must be complete: three bytes of a four-byte one fail, as do four of the
  // eight-byte one. Letter case matters here, unlike in names.
  const Case cases[] = {
      {std::string("PK\x03\x04\x14\x00", 6), true},
      {std::string("PK\x05\x06", 4), true},
      {std::string("PK\x07\x08PK\x03\x04", 8), true},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), true},
      {std::string("PK\x03", 3), false},
      {std::string("PK\x01\x02", 4), false},
      {std::string("\xD0\xCF\x11\xE0", 4), false},
      {"\xEF\xBB\xBF# QVM Report Summary", false},
      {"pk\x03\x04", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startsLikeWorkbook(c.bytes), c.workbook) << c.bytes;
  }
}

TEST(ReportTarget, TheHeadOfRegularFilesOnly) {
  const std::string longFile = testTempPath("head-long.csv");
  ASSERT_TRUE(writeTextToFile(longFile, "0123456789abcdef"));
  const std::string shortFile = testTempPath("head-short.csv");
  ASSERT_TRUE(writeTextToFile(shortFile, "PK"));
  const std::string emptyFile = testTempPath("head-empty.csv");
  ASSERT_TRUE(writeTextToFile(emptyFile, ""));
  // The count is an upper limit: 8 of these 16 bytes come back, while the two-byte file below
  // gives just its two.
  EXPECT_EQ(readFileHead(pathFromUtf8(longFile), 8), "01234567");
  EXPECT_EQ(readFileHead(pathFromUtf8(shortFile), 8), "PK");
  EXPECT_EQ(readFileHead(pathFromUtf8(emptyFile), 8), "");
  // A missing file, a folder and an empty path all give an empty head rather than an error, and an
  // empty head doesn't count as a workbook.
  EXPECT_EQ(readFileHead(pathFromUtf8(testTempPath("missing.csv")), 8), "");
  EXPECT_EQ(readFileHead(pathFromUtf8(testTempFolder()), 8), "");
  EXPECT_EQ(readFileHead(std::filesystem::path(), 8), "");
#ifdef _WIN32
  EXPECT_EQ(readFileHead(std::filesystem::path(L"NUL"), 8), "");
#else
  // A pipe without a writer would block a plain open and read.
  const std::string fifo = testTempPath("head.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(readFileHead(fifo, 8), "");
  // This device never runs out of zero bytes, so an empty result shows it was turned away and not
  // read.
  EXPECT_EQ(readFileHead("/dev/zero", 8), "");
#endif
}

// A workbook under any name, or any file under a workbook's name, existing or not.
TEST(ReportTarget, WorkbookTargets) {
  const std::vector<std::uint8_t> workbook = buildWorkbook({TestSheet{"CASH OPERATION HISTORY", {}}});
  const std::string renamed = testTempPath("workbook-named.csv");
  ASSERT_TRUE(writeBytesToFile(renamed, workbook));
  const std::string report = testTempPath("old-report.csv");
  // An earlier report has to remain a valid target, or a second run could not replace it.
  ASSERT_TRUE(writeTextToFile(report, "\xEF\xBB\xBF# QVM Report Summary\n"));
  const std::string textAsWorkbook = testTempPath("notes.XLSX");
  // Plain text under a workbook's name: here the name alone decides, whatever the file holds.
  ASSERT_TRUE(writeTextToFile(textAsWorkbook, "not a workbook"));
  struct Case {
    std::string path;
    bool workbook;
  };
  const Case cases[] = {
      {renamed, true},
      {textAsWorkbook, true},
      {testTempPath("new.xlsm"), true},
      {report, false},
      {testTempPath("new.csv"), false},
  };
  for (const Case& c : cases) {
    // The same path goes in twice, as text for the check of the name and as a filesystem path for
    // reading the file.
    EXPECT_EQ(isWorkbookTarget(utf8ToWide(c.path), pathFromUtf8(c.path)), c.workbook) << c.path;
  }
}

}  // namespace
