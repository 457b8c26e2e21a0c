// The open-position sheet: found by its name's prefix, columns by header, export date from the name's digits.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "statement/import.h"
#include "statement/open_position_import.h"
#include "statement/read_fault_text.h"
#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"

namespace {

// Builds workbooks in memory, loads them and checks what the import takes from the open-position
// sheet. Most tests put a sheet from openSheet beside cashSheet, because the import reports no
// data when the history sheets have none. The parameterized suites change one thing at a time: a
// column dropped, a sheet's part damaged, or the digits of a sheet name. The row numbers and
// column positions expected in the tests follow from the layout that openSheet writes, so a change
// there has to be carried into them.
const std::u16string kCannotOpen = u"Nie można otworzyć pliku XLSX.";
const std::u16string kNoData = u"Brak danych — sprawdź czy to poprawny eksport QVM.";

// Spreadsheet day numbers.
constexpr double k2025_03_26 = 45742;
// 121 days after 26 March: 5 to the end of March, 30 in April, 31 in May, 30 in June and 25 in
// July, so 45742 + 121 = 45863.
constexpr double k2025_07_25 = 45863;

using Row = std::vector<TestCell>;

TestCell s(const std::string& text) { return sharedCell(text); }
TestCell n(double value) { return numberCell(value); }
// Holds a column's place, so that the cells after it stay under their own headers.
TestCell none() { return TestCell{}; }

// GoogleTest builds the test's name from this text, so a case's name must be unique in its suite
// and made of letters, digits or underscores.
const auto caseName = [](const auto& testInfo) { return std::string(testInfo.param.name); };

// One dated deposit is enough for the workbook to count as holding data, which lets a test look at
// the open positions of a successful import.
TestSheet cashSheet() {
  return {"CASH OPERATION HISTORY",
          {{s("Type"), s("Time"), s("Amount")}, {s("deposit"), n(45000), n(5000)}}};
}

// The export's own column order, with the account block above it.
TestSheet openSheet(const std::string& name, std::vector<Row> positions) {
  // The header is the fifth row, after two blank rows and two of account data, so the first
  // position is row 6 when the import reports row numbers counted from 1.
  TestSheet sheet{name,
                  {{},
                   {s("Account"), s("51234567")},
                   {s("Currency"), s("PLN")},
                   {},
                   {s("Position"), s("Symbol"), s("Type"), s("Volume"), s("Open time"),
                    s("Open price"), s("Market price"), s("Purchase value"), s("Commission"),
                    s("Swap"), s("Gross P/L"), s("Comment")}}};
  for (Row& row : positions) sheet.rows.push_back(std::move(row));
  return sheet;
}

// Gives the twelve cells in the order of openSheet's header. The position number is the same on
// each call and the comment is empty, so tests tell rows apart by symbol.
Row openRow(const std::string& symbol, double volume, double openTime, double openPrice,
            double marketPrice, double purchase, double commission, double swap, double gross) {
  return {n(1001), s(symbol),         s("BUY"),      n(volume), n(openTime), n(openPrice),
          n(marketPrice), n(purchase), n(commission), n(swap), n(gross),    none()};
}

Statement loadSheets(const std::vector<TestSheet>& sheets) {
  return loadStatement(buildWorkbook(sheets));
}

TEST(OpenPositionSheet, ReadsEveryDatedRowInSheetOrder) {
  // The first open time has a fraction, 45863.64, and still gives 25 July: the part of the day
  // after the point does not move the date. The last row carries the sums, such as 16321.03 +
  // 164.72 = 16485.75, under the same headers as the positions.
  const Statement statement = loadSheets({
      openSheet("OPEN POSITION 31122025",
                {openRow("AAPL.US", 253, k2025_07_25 + 0.64, 64.51, 61.41, 16321.03, -63.71, 0,
                         -784.3),
                 openRow("CDR.PL", 0.5, k2025_03_26, 329.44, 344.07, 164.72, -10, -1.25, 7.31),
                 {s("Total"), none(), none(), none(), none(), none(), none(), n(16485.75),
                  n(-73.71), n(-1.25), n(-776.99)}}),
      cashSheet(),
  });
  ASSERT_TRUE(isLoaded(statement)) << wideToUtf8(statementError(statement));
  EXPECT_TRUE(statement.openPositionsRead);
  EXPECT_EQ(statement.exportYear, 2025);
  EXPECT_EQ(statement.exportMonth, 12);
  EXPECT_EQ(statement.exportDay, 31);
  // Three rows lie below the header, but the one with the sums has an empty "Open time" and is not
  // a position.
  ASSERT_EQ(statement.openPositions.size(), 2u);
  const OpenPosition& first = statement.openPositions[0];
  EXPECT_EQ(first.symbol, u"AAPL.US");
  EXPECT_EQ(first.type, u"BUY");
  EXPECT_EQ(first.volume, 253);
  EXPECT_EQ(first.year, 2025);
  EXPECT_EQ(first.month, 7);
  EXPECT_EQ(first.day, 25);
  EXPECT_EQ(first.openPrice, 64.51);
  EXPECT_EQ(first.marketPrice, 61.41);
  EXPECT_EQ(first.purchaseValue, 16321.03);
  EXPECT_EQ(first.commission, -63.71);
  EXPECT_EQ(first.swap, 0);
  EXPECT_EQ(first.grossPnl, -784.3);
  const OpenPosition& second = statement.openPositions[1];
  EXPECT_EQ(second.symbol, u"CDR.PL");
  EXPECT_EQ(second.volume, 0.5);
  EXPECT_EQ(second.month, 3);
  EXPECT_EQ(second.day, 26);
  EXPECT_EQ(second.swap, -1.25);
  EXPECT_EQ(second.grossPnl, 7.31);
}

TEST(OpenPositionSheet, ColumnsInAnyOrderTextCellsReadByTheirFormMissingOnesNoted) {
  // No "Type", "Market price" or "Swap"; the others shuffled; no "Position", so
  // "Gross P/L" marks the header row.
  TestSheet sheet{"OPEN POSITION 01012026",
                  {{s("Currency"), s("PLN")},
                   {s("Gross P/L"), s("Open time"), s("Commission"), s("Symbol"),
                    s("Purchase value"), s("Open price"), s("Volume")},
                   {n(12.5), n(k2025_03_26), n(-3), s("KGH.PL"), n(950), n(95), n(10)},
                   {n(99), s("2025-03-26"), n(-1), s("TEXT.DATE"), n(1), n(1), n(1)},
                   {},
                   {n(-4), n(k2025_07_25), s("n/a"), none(), n(40), n(4), n(10)}}};
  const Statement statement = loadSheets({sheet, cashSheet()});
  ASSERT_TRUE(statement.openPositionsRead);
  ASSERT_EQ(statement.openPositions.size(), 2u);
  const OpenPosition& first = statement.openPositions[0];
  EXPECT_EQ(first.symbol, u"KGH.PL");
  EXPECT_EQ(first.type, u"");
  EXPECT_EQ(first.volume, 10);
  EXPECT_EQ(first.year, 2025);
  EXPECT_EQ(first.openPrice, 95);
  // A missing amount column reads as 0, which by itself looks like a real zero; openHasMarketPrice
  // below tells the two apart.
  EXPECT_EQ(first.marketPrice, 0);
  EXPECT_EQ(first.purchaseValue, 950);
  EXPECT_EQ(first.commission, -3);
  EXPECT_EQ(first.swap, 0);
  EXPECT_EQ(first.grossPnl, 12.5);
  // A date written as text is read as the history sheets read it.
  const OpenPosition& second = statement.openPositions[1];
  EXPECT_EQ(second.symbol, u"TEXT.DATE");
  EXPECT_EQ(second.year, 2025);
  EXPECT_EQ(second.month, 3);
  EXPECT_EQ(second.day, 26);
  EXPECT_EQ(second.grossPnl, 99);
  // A text that is no number in an amount column: the row is counted, not read as 0.
  ASSERT_EQ(statement.unreadableRows.size(), 1u);
  EXPECT_EQ(statement.unreadableRows[0].sheet, u"OPEN POSITION 01012026");
  EXPECT_EQ(statement.unreadableRows[0].count, 1u);
  // Blank rows count towards the number: the header is row 2, the two good rows are 3 and 4, row 5
  // is blank and the bad one is row 6.
  EXPECT_EQ(statement.unreadableRows[0].firstRow, 6u);
  // The tab leaves the cells of the missing "Market price" empty.
  EXPECT_EQ(statement.openPositionsMissingColumn, u"");
  EXPECT_TRUE(statement.openHasVolume);
  EXPECT_TRUE(statement.openHasOpenPrice);
  EXPECT_FALSE(statement.openHasMarketPrice);
}

struct MissingColumnCase {
  const char* name;
  const char* dropped;  // the header dropped from the export's own
  // The cases expect a name here for "Symbol" and "Gross P/L". A missing "Volume", "Open price" or
  // "Market price" shows in the flags below instead, and a missing "Comment" or "Open time" in
  // neither.
  std::u16string missingColumn;
  bool hasVolume, hasOpenPrice, hasMarketPrice;
};

// GoogleTest finds this overload through the argument's type and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const MissingColumnCase& c, std::ostream* out) { *out << c.name; }

class OpenSheetColumns : public ::testing::TestWithParam<MissingColumnCase> {};

// The export's sheet less one column: the tab is told which it lacks, and the
// position is still read (without "Open time", with no date, never a made-up one).
TEST_P(OpenSheetColumns, AMissingColumnIsNotedAndThePositionKept) {
  const MissingColumnCase& c = GetParam();
  TestSheet sheet = openSheet("OPEN POSITION 31122025",
                              {openRow("CDR.PL", 2, k2025_03_26, 100, 110, 200, -1, 0, 20),
                               {s("Total"), none(), none(), none(), none(), none(), none(), n(200)}});
  // Index from 0 of the header row that openSheet writes, the same row that the import would
  // number 5.
  const std::size_t header = 4;
  // Each case spells its header just as openSheet does, and that match is what ends the search.
  std::size_t dropped = 0;
  while (sheet.rows[header][dropped].text != c.dropped) ++dropped;
  // The same index is erased from the header and from the rows under it, so the remaining cells
  // stay under their own headers. The sums row has only eight cells: dropping "Gross P/L" at index
  // 10 or "Comment" at 11 finds nothing to erase there, hence the size check.
  for (std::size_t row = header; row < sheet.rows.size(); ++row) {
    if (dropped < sheet.rows[row].size()) sheet.rows[row].erase(sheet.rows[row].begin() + static_cast<std::ptrdiff_t>(dropped));
  }
  const Statement statement = loadSheets({sheet, cashSheet()});
  ASSERT_TRUE(statement.openPositionsRead);
  EXPECT_EQ(statement.openPositionsMissingColumn, c.missingColumn);
  EXPECT_EQ(statement.openHasVolume, c.hasVolume);
  EXPECT_EQ(statement.openHasOpenPrice, c.hasOpenPrice);
  EXPECT_EQ(statement.openHasMarketPrice, c.hasMarketPrice);
  // The sums row must be neither counted as unreadable nor taken for a position, even in the case
  // without "Open time", where no row has a date to tell them apart.
  EXPECT_TRUE(statement.unreadableRows.empty());
  ASSERT_EQ(statement.openPositions.size(), 1u);
  // The comparison goes through std::string because == on two char pointers would compare
  // addresses, not text.
  const bool dated = std::string(c.dropped) != "Open time";
  EXPECT_EQ(statement.openPositions[0].year, dated ? 2025 : 0);
  EXPECT_EQ(statement.openPositions[0].month, dated ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Export, OpenSheetColumns,
    ::testing::Values(MissingColumnCase{"Comment", "Comment", u"", true, true, true},
                      MissingColumnCase{"Symbol", "Symbol", u"Symbol", true, true, true},
                      MissingColumnCase{"GrossPnl", "Gross P/L", u"Gross P/L", true, true, true},
                      MissingColumnCase{"Volume", "Volume", u"", false, true, true},
                      MissingColumnCase{"OpenPrice", "Open price", u"", true, false, true},
                      MissingColumnCase{"MarketPrice", "Market price", u"", true, true, false},
                      MissingColumnCase{"OpenTime", "Open time", u"", true, true, true}),
    caseName);

TEST(OpenPositionSheet, ANumberThatIsNotFiniteMakesTheRowUnreadable) {
  // Each bad row has one bad cell: "inf" as the open price, "nan" as the gross result, "1e300" as
  // the open time. The last is finite as a double but far beyond any calendar day, and its row is
  // refused as well.
  const Statement statement = loadSheets(
      {openSheet("OPEN POSITION 31122025",
                 {openRow("A.PL", 1, k2025_03_26, 1, 1, 1, 0, 0, 1),
                  {n(1002), s("B.PL"), s("BUY"), n(1), n(k2025_03_26), numberCell("inf"), n(1), n(1), n(0), n(0), n(1)},
                  {n(1003), s("C.PL"), s("BUY"), n(1), n(k2025_03_26), n(1), n(1), n(1), n(0), n(0), numberCell("nan")},
                  {n(1004), s("D.PL"), s("BUY"), n(1), numberCell("1e300"), n(1), n(1), n(1), n(0), n(0), n(1)}}),
       cashSheet()});
  ASSERT_EQ(statement.openPositions.size(), 1u);
  EXPECT_EQ(statement.openPositions[0].symbol, u"A.PL");
  // Bad rows of one sheet share a single entry: three are counted, and the first is row 7, just
  // below the good row 6.
  ASSERT_EQ(statement.unreadableRows.size(), 1u);
  EXPECT_EQ(statement.unreadableRows[0].count, 3u);
  EXPECT_EQ(statement.unreadableRows[0].firstRow, 7u);
}

// The sheet is optional: when it is absent the import succeeds, and openPositionsRead is what
// tells an absent sheet from one that is there but empty.
TEST(OpenPositionSheet, AWorkbookWithoutOneIsNoError) {
  const Statement statement = loadSheets({cashSheet()});
  ASSERT_TRUE(isLoaded(statement));
  EXPECT_FALSE(statement.openPositionsRead);
  EXPECT_TRUE(statement.openPositions.empty());
  EXPECT_EQ(statement.exportYear, 0);
}

TEST(OpenPositionSheet, TheFirstSheetWhoseNameStartsWithThePrefixIsRead) {
  // The prefix must stand at the start and in capitals, so the first two sheets are passed over.
  // Of the two that match, the earlier in the workbook wins, although only the later one has a
  // date in its name.
  const Statement statement = loadSheets({
      openSheet("open position 01012025", {openRow("LOWER", 1, k2025_03_26, 1, 1, 1, 0, 0, 1)}),
      openSheet("MY OPEN POSITION 01012025", {openRow("INSIDE", 1, k2025_03_26, 1, 1, 1, 0, 0, 1)}),
      openSheet("OPEN POSITIONS", {openRow("FIRST", 1, k2025_03_26, 1, 1, 1, 0, 0, 1)}),
      openSheet("OPEN POSITION 31122025", {openRow("SECOND", 1, k2025_03_26, 1, 1, 1, 0, 0, 1)}),
      cashSheet(),
  });
  ASSERT_EQ(statement.openPositions.size(), 1u);
  EXPECT_EQ(statement.openPositions[0].symbol, u"FIRST");
  // "OPEN POSITIONS" has no digits, so no export date.
  EXPECT_EQ(statement.exportYear, 0);
}

// "Symbol" and "Open time" do not mark a header row; it takes "Position" or "Gross P/L". Without
// one the row below is not read as data, and the sheet still counts as read.
TEST(OpenPositionSheet, ASheetWithoutAHeaderRowIsReadButHoldsNoPositions) {
  const Statement statement =
      loadSheets({{"OPEN POSITION 31122025", {{s("Symbol"), s("Open time")}, {s("X"), n(45000)}}},
                  cashSheet()});
  EXPECT_TRUE(statement.openPositionsRead);
  EXPECT_TRUE(statement.openPositions.empty());
}

// The history sheets alone decide whether the workbook holds data.
TEST(OpenPositionSheet, OpenPositionsAloneAreNoData) {
  const Statement statement = loadSheets(
      {openSheet("OPEN POSITION 31122025", {openRow("X", 1, k2025_03_26, 1, 1, 1, 0, 0, 1)})});
  EXPECT_FALSE(isLoaded(statement));
  EXPECT_EQ(statementError(statement), kNoData);
  EXPECT_EQ(statement.fault, ReadFault::NoStatementData);
  EXPECT_TRUE(statement.openPositionsRead);
  // The failed import keeps the positions it has read, so a caller must look at the fault before
  // using them.
  EXPECT_EQ(statement.openPositions.size(), 1u);
}

struct DamagedCase {
  const char* name;
  // The value 0 is free to mean a missing part because it is ZIP's number for a stored member,
  // which is what buildStoredZip writes anyway; as a damage it would change nothing.
  std::uint16_t method;  // 0: the sheet's part is missing
  bool openSheetDamaged;
  ReadFault fault;  // None when the import reads as if the sheet were not there
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedOpenSheet : public ::testing::TestWithParam<DamagedCase> {};

// A listed open-position sheet that cannot be read fails the import as a history
// sheet would; a damaged sheet of another name is not read at all.
TEST_P(DamagedOpenSheet, FailsTheImportOnlyWhenItIsTheOpenPositionSheet) {
  const DamagedCase& c = GetParam();
  // The order of the sheets matters: the part names below count them from 1, so the pending orders
  // are sheet1.xml and the open positions sheet2.xml.
  std::vector<ZipMember> members = workbookMembers({
      {"PENDING ORDERS HISTORY", {{s("Order")}}},
      openSheet("OPEN POSITION 31122025", {openRow("X", 1, k2025_03_26, 1, 1, 1, 0, 0, 1)}),
      cashSheet(),
  });
  const std::string damaged =
      c.openSheetDamaged ? "xl/worksheets/sheet2.xml" : "xl/worksheets/sheet1.xml";
  // Only the sheet's own part is removed. The workbook still lists the sheet, and that is what
  // makes it a missing sheet and not a workbook without one.
  if (c.method == 0) {
    std::erase_if(members, [&](const ZipMember& m) { return m.name == damaged; });
  }
  std::vector<std::uint8_t> zip = buildStoredZip(members);
  // The method is changed in the finished archive, so the member's data stays as it was and only
  // its declared method is one the import does not support.
  if (c.method != 0) setZipMemberMethod(zip, damaged, c.method);
  const Statement statement = loadStatement(std::move(zip));
  EXPECT_EQ(statement.fault, c.fault);
  if (c.fault != ReadFault::None) {
    EXPECT_FALSE(isLoaded(statement));
    EXPECT_EQ(statementError(statement), kCannotOpen);
    // The cash sheet is intact here, yet a failed import hands out none of its rows.
    EXPECT_TRUE(statement.cashOperations.empty());
    return;
  }
  ASSERT_TRUE(isLoaded(statement));
  EXPECT_EQ(statement.openPositions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, DamagedOpenSheet,
    ::testing::Values(DamagedCase{"OpenSheetMethod12", 12, true, ReadFault::UnsupportedMethod},
                      DamagedCase{"OpenSheetPartMissing", 0, true, ReadFault::MissingSheet},
                      DamagedCase{"OtherSheetMethod12", 12, false, ReadFault::None}),
    caseName);

struct ExportDateCase {
  const char* name;
  const char16_t* sheetName;
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
};

void PrintTo(const ExportDateCase& c, std::ostream* out) { *out << c.name; }

class ExportDate : public ::testing::TestWithParam<ExportDateCase> {};

TEST_P(ExportDate, FromTheDigitsOfTheName) {
  const ExportDateCase& c = GetParam();
  const CalendarDate date = exportDateFromSheetName(c.sheetName);
  EXPECT_EQ(date.year, c.year);
  // Year 0 stands for no date, and then month and day must be 0 too, so that no half-read date
  // gets through.
  EXPECT_EQ(date.month, c.year == 0 ? 0 : c.month);
  EXPECT_EQ(date.day, c.year == 0 ? 0 : c.day);
}

// The digits are taken as day, month and year with other characters skipped: "05.01.2026" gives
// 05012026, so 5 January 2026. There must be exactly eight, so seven or nine give no date. The
// date must exist: 29 February passes in 2000, which 400 divides, but not in 1900. Full-width
// digits do not count as digits.
INSTANTIATE_TEST_SUITE_P(
    Names, ExportDate,
    ::testing::Values(ExportDateCase{"DayMonthYear", u"OPEN POSITION 31122025", 2025, 12, 31},
                      ExportDateCase{"WithPoints", u"OPEN POSITION 05.01.2026", 2026, 1, 5},
                      ExportDateCase{"LeapDay", u"OPEN POSITION 29022024", 2024, 2, 29},
                      ExportDateCase{"LeapCentury", u"OPEN POSITION 29022000", 2000, 2, 29},
                      ExportDateCase{"NoLeapDay", u"OPEN POSITION 29022023", 0, 0, 0},
                      ExportDateCase{"NoLeapCentury", u"OPEN POSITION 29021900", 0, 0, 0},
                      ExportDateCase{"DayThirtyOneInApril", u"OPEN POSITION 31042025", 0, 0, 0},
                      ExportDateCase{"DayZero", u"OPEN POSITION 00012025", 0, 0, 0},
                      ExportDateCase{"MonthThirteen", u"OPEN POSITION 01132025", 0, 0, 0},
                      ExportDateCase{"YearZero", u"OPEN POSITION 01010000", 0, 0, 0},
                      ExportDateCase{"SevenDigits", u"OPEN POSITION 3112202", 0, 0, 0},
                      ExportDateCase{"NineDigits", u"OPEN POSITION 311220251", 0, 0, 0},
                      ExportDateCase{"NoDigits", u"OPEN POSITION", 0, 0, 0},
                      ExportDateCase{"FullWidthDigits",
                                     u"OPEN POSITION \uFF13\uFF11\uFF11\uFF12\uFF12\uFF10\uFF12"
                                     u"\uFF15",
                                     0, 0, 0}),
    caseName);

}  // namespace
