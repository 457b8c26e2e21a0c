// The import reading its sheets as streams gives, bit for bit, the Statement of reading them whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "statement/import.h"
#include "support/statement_readings.h"
#include "support/xlsx_builder.h"

// Checked on the sample export, every fixture workbook and the benchmark workbooks a run names.

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<std::string> workbookPaths() {
#ifdef TAVREN_FIXTURE_DIR
  return comparisonWorkbookPaths(TAVREN_SOURCE_DIR, TAVREN_FIXTURE_DIR);
#else
  return comparisonWorkbookPaths(TAVREN_SOURCE_DIR, "");
#endif
}

std::vector<std::uint8_t> bytesOf(const std::string& path) {
  const std::string bytes = readFileBytes(path);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST(StreamedImport, GivesTheStatementOfTheTableReadingOnEveryWorkbook) {
  std::size_t withRecords = 0;
  for (const std::string& path : workbookPaths()) {
    const Statement streamed = loadStatement(bytesOf(path));
    const Statement tables = loadStatement(bytesOf(path), fromWholeTables());
    EXPECT_EQ(describeStatement(streamed), describeStatement(tables)) << path;
    if (!streamed.closedPositions.empty()) ++withRecords;
  }
  EXPECT_GT(withRecords, 0u);
}

// The closed-position header is the first row with "Position", else the
// first with "Gross P/L": a later "Position" row takes over from an earlier
// "Gross P/L" one, and what was read below that does not count.
TEST(StreamedImport, ALaterPositionHeaderReplacesAnEarlierGrossPnlHeader) {
  const std::vector<TestSheet> sheets = {
      {"CLOSED POSITION HISTORY",
       {{sharedCell("Gross P/L"), sharedCell("Close time")},
        {numberCell("5"), numberCell("45000")},
        {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Close time"), sharedCell("Gross P/L")},
        {numberCell("1"), sharedCell("X"), numberCell("45001"), numberCell("2.5")}}},
      {"CASH OPERATION HISTORY", {{sharedCell("Type"), sharedCell("Time")}, {sharedCell("deposit"), numberCell("45002")}}},
  };
  const std::vector<std::uint8_t> book = buildWorkbook(sheets);
  const Statement streamed = loadStatement(book);
  ASSERT_EQ(streamed.closedPositions.size(), 1u);
  EXPECT_EQ(streamed.closedPositions[0].symbol, u"X");
  EXPECT_TRUE(sameBits(streamed.closedPositions[0].grossPnl, 2.5));
  EXPECT_EQ(describeStatement(streamed), describeStatement(loadStatement(book, fromWholeTables())));
}

// A sheet of many pieces reserves its records once, from its rows per byte,
// instead of doubling their room as they come.
TEST(StreamedImport, ReservesTheRecordsOfALongSheetOnce) {
  constexpr std::size_t kPositions = 20000;
  TestSheet closed{"CLOSED POSITION HISTORY",
                   {{sharedCell("Position"), sharedCell("Symbol"), sharedCell("Close time"), sharedCell("Gross P/L")}}};
  for (std::size_t i = 0; i < kPositions; ++i) {
    closed.rows.push_back({numberCell(static_cast<double>(i + 1)), sharedCell("X"), numberCell("45001.5"),
                           numberCell(static_cast<double>(i % 97) / 4)});
  }
  const std::vector<TestSheet> sheets = {closed, {"CASH OPERATION HISTORY", {{sharedCell("Type"), sharedCell("Time")}}}};
  const Statement streamed = loadStatement(buildWorkbook(sheets));
  ASSERT_EQ(streamed.closedPositions.size(), kPositions);
  EXPECT_LE(streamed.closedPositions.capacity(), kPositions + kPositions / 4);
}

}  // namespace
