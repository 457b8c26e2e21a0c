// The import reading its sheets as streams gives, bit for bit, the Statement of reading them whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "statement/import.h"
#include "support/xlsx_builder.h"

// Checked on the sample export, every fixture workbook and the benchmark workbooks a run names.

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field of every record, the doubles by their bits.
std::string describe(const Statement& s) {
  std::string out;
  const auto number = [&](double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    out += std::to_string(bits) + ",";
  };
  const auto text = [&](const std::u16string& t) {
    for (const char16_t c : t) out += std::to_string(static_cast<unsigned>(c)) + ".";
    out += ",";
  };
  out += s.ok ? "ok;" : "not ok;";
  text(s.error);
  text(s.currency);
  number(s.balance);
  number(s.equity);
  out += std::to_string(s.exportYear) + "-" + std::to_string(s.exportMonth) + "-" + std::to_string(s.exportDay);
  out += s.openPositionsRead ? " open read " : " open unread ";
  text(s.openPositionsMissingColumn);
  out += std::to_string(s.openHasVolume) + std::to_string(s.openHasOpenPrice) +
         std::to_string(s.openHasMarketPrice) + "\n";
  for (const UnreadableRows& rows : s.unreadableRows) {
    text(rows.sheet);
    out += std::to_string(rows.count) + " from row " + std::to_string(rows.firstRow) + "\n";
  }
  for (const ClosedPosition& p : s.closedPositions) {
    out += std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) + ",";
    text(p.symbol);
    text(p.type);
    number(p.grossPnl);
    number(p.commission);
    number(p.swap);
    number(p.netPnl);
    out += "\n";
  }
  for (const CashOperation& c : s.cashOperations) {
    out += std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day) + ",";
    text(c.type);
    text(c.symbol);
    number(c.amount);
    out += "\n";
  }
  for (const OpenPosition& p : s.openPositions) {
    out += std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) + ",";
    text(p.symbol);
    text(p.type);
    for (const double d : {p.volume, p.openPrice, p.marketPrice, p.purchaseValue, p.commission, p.swap, p.grossPnl})
      number(d);
    out += "\n";
  }
  return out;
}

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
    const Statement streamed = loadStatement(bytesOf(path), SheetReading::kStreamed);
    const Statement tables = loadStatement(bytesOf(path), SheetReading::kTables);
    EXPECT_EQ(describe(streamed), describe(tables)) << path;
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
  const Statement streamed = loadStatement(book, SheetReading::kStreamed);
  ASSERT_EQ(streamed.closedPositions.size(), 1u);
  EXPECT_EQ(streamed.closedPositions[0].symbol, u"X");
  EXPECT_TRUE(sameBits(streamed.closedPositions[0].grossPnl, 2.5));
  EXPECT_EQ(describe(streamed), describe(loadStatement(book, SheetReading::kTables)));
}

}  // namespace
