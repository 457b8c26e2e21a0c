// loadStatement on small workbooks written to temporary files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/unicode.h"
#include "statement/import.h"
#include "support/xlsx_builder.h"

namespace {

const std::u16string kCannotOpen = u"Nie można otworzyć pliku XLSX.";
const std::u16string kNoData = u"Brak danych — sprawdź czy to poprawny eksport QVM.";

using Row = std::vector<TestCell>;

TestCell s(const std::string& text) { return sharedCell(text); }
TestCell n(double value) { return numberCell(value); }
TestCell none() { return TestCell{}; }

std::string currentTestFileName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return name + ".xlsx";
}

Statement loadBytes(const std::vector<std::uint8_t>& bytes) {
  const std::string path = testTempPath(currentTestFileName());
  EXPECT_TRUE(writeBytesToFile(path, bytes));
  return loadStatement(utf8ToWide(path));
}

Statement loadSheets(const std::vector<TestSheet>& sheets) {
  return loadBytes(buildWorkbook(sheets));
}

Row closedHeader() {
  return {s("Position"), s("Symbol"), s("Type"),       s("Open time"),
          s("Close time"), s("Gross P/L"), s("Commission"), s("Swap")};
}

Row closedRow(double position, const std::string& symbol, double openTime, double closeTime,
              double gross, double commission, double swap) {
  return {n(position), s(symbol), s("BUY"), n(openTime), n(closeTime), n(gross), n(commission), n(swap)};
}

TestSheet closedSheet(std::vector<Row> rows) { return {"CLOSED POSITION HISTORY", std::move(rows)}; }
TestSheet cashSheet(std::vector<Row> rows) { return {"CASH OPERATION HISTORY", std::move(rows)}; }

Row cashHeader() { return {s("ID"), s("Type"), s("Time"), s("Comment"), s("Symbol"), s("Amount")}; }

void expectError(const Statement& statement, const std::u16string& error) {
  EXPECT_FALSE(statement.ok);
  EXPECT_EQ(statement.error, error);
  EXPECT_TRUE(statement.closedPositions.empty());
  EXPECT_TRUE(statement.cashOperations.empty());
}

TEST(LoadStatement, ReadsBothSheetsInRowOrder) {
  const Statement statement = loadSheets({
      {"Summary", {{s("nothing here")}}},
      closedSheet({{s("Account report")},
                   closedHeader(),
                   closedRow(1, "CDR.PL", 44900.4, 45000.5, 100.5, -2.25, 0.75),
                   closedRow(2, "AAPL.US", 45100, 45291.99, -40, -1, -0.5)}),
      cashSheet({cashHeader(),
                 {n(7), s("deposit"), n(44927.3), s("Wpłata"), none(), n(5000)},
                 {n(8), s("DIVIDENT"), n(45000), s(""), s("AAPL.US"), n(12.34)}}),
  });
  ASSERT_TRUE(statement.ok);
  EXPECT_TRUE(statement.error.empty());
  ASSERT_EQ(statement.closedPositions.size(), 2u);
  const ClosedPosition& first = statement.closedPositions[0];
  EXPECT_EQ(first.symbol, u"CDR.PL");
  EXPECT_EQ(first.type, u"BUY");
  EXPECT_EQ(first.year, 2023);
  EXPECT_EQ(first.month, 3);
  EXPECT_EQ(first.day, 15);
  EXPECT_EQ(first.grossPnl, 100.5);
  EXPECT_EQ(first.commission, -2.25);
  EXPECT_EQ(first.swap, 0.75);
  EXPECT_EQ(first.netPnl, (100.5 + -2.25) + 0.75);
  const ClosedPosition& second = statement.closedPositions[1];
  EXPECT_EQ(second.symbol, u"AAPL.US");
  EXPECT_EQ(second.year, 2023);
  EXPECT_EQ(second.month, 12);
  EXPECT_EQ(second.day, 31);
  EXPECT_EQ(second.netPnl, (-40.0 + -1.0) + -0.5);

  ASSERT_EQ(statement.cashOperations.size(), 2u);
  const CashOperation& deposit = statement.cashOperations[0];
  EXPECT_EQ(deposit.type, u"deposit");
  EXPECT_EQ(deposit.symbol, u"");
  EXPECT_EQ(deposit.amount, 5000);
  EXPECT_EQ(deposit.year, 2023);
  EXPECT_EQ(deposit.month, 1);
  EXPECT_EQ(deposit.day, 1);
  const CashOperation& dividend = statement.cashOperations[1];
  EXPECT_EQ(dividend.type, u"DIVIDENT");
  EXPECT_EQ(dividend.symbol, u"AAPL.US");
  EXPECT_EQ(dividend.amount, 12.34);
}

TEST(LoadStatement, TextsAreKeptExactly) {
  const Statement statement = loadSheets({cashSheet({
      cashHeader(),
      {n(1), s(" Withholding Tax "), n(45000), s(""), s("ŻABKA.PL "), n(-1.5)},
  })});
  ASSERT_EQ(statement.cashOperations.size(), 1u);
  EXPECT_EQ(statement.cashOperations[0].type, u" Withholding Tax ");
  EXPECT_EQ(statement.cashOperations[0].symbol, u"ŻABKA.PL ");
}

struct SheetNameCase {
  const char* closedName;
  bool found;
};

class ClosedSheetName : public ::testing::TestWithParam<SheetNameCase> {};

TEST_P(ClosedSheetName, OnlyTheExactNameIsRead) {
  const SheetNameCase& c = GetParam();
  const Statement statement = loadSheets({
      {c.closedName, {closedHeader(), closedRow(1, "X", 45000, 45000, 1, 0, 0)}},
  });
  if (c.found) {
    EXPECT_TRUE(statement.ok);
    EXPECT_EQ(statement.closedPositions.size(), 1u);
  } else {
    expectError(statement, kNoData);
  }
}

INSTANTIATE_TEST_SUITE_P(Names, ClosedSheetName,
                         ::testing::Values(SheetNameCase{"CLOSED POSITION HISTORY", true},
                                           SheetNameCase{"Closed Position History", false},
                                           SheetNameCase{"CLOSED POSITION HISTORY ", false},
                                           SheetNameCase{" CLOSED POSITION HISTORY", false},
                                           SheetNameCase{"CLOSED POSITIONS HISTORY", false}));

TEST(LoadStatement, TheFirstSheetOfTheNameIsRead) {
  const Statement statement = loadSheets({
      closedSheet({closedHeader(), closedRow(1, "FIRST", 45000, 45000, 1, 0, 0)}),
      closedSheet({closedHeader(), closedRow(1, "SECOND", 45000, 45000, 1, 0, 0)}),
  });
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].symbol, u"FIRST");
}

struct FigureCase {
  const char* label;
  TestCell figure;
  double expected;
};

class HeaderFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(HeaderFigure, IsReadFromTheCellBelowTheLabel) {
  const FigureCase& c = GetParam();
  const Statement statement = loadSheets({closedSheet({
      {s("Account"), s(c.label)},
      {s("12345678"), c.figure},
      closedHeader(),
      closedRow(1, "X", 45000, 45000, 1, 0, 0),
  })});
  const double read = std::string(c.label) == "Equity" ? statement.equity : statement.balance;
  EXPECT_DOUBLE_EQ(read, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, HeaderFigure,
    ::testing::Values(FigureCase{"Balance", sharedCell("12345,67"), 12345.67},
                      FigureCase{"Balance", sharedCell("  250,5 PLN"), 250.5},
                      FigureCase{"Balance", sharedCell("1 234,50"), 1234.5},
                      FigureCase{"Balance", sharedCell("n/a"), 0.0},
                      FigureCase{"Balance", inlineCell("-17,25"), -17.25},
                      FigureCase{"Equity", numberCell(23456.78), 23456.78},
                      FigureCase{"Equity", numberCell("1.5E3"), 1500.0},
                      FigureCase{"Equity", sharedCell("9876,5"), 9876.5}));

TEST(LoadStatement, FiguresWithoutDataRowsGiveTheNoDataError) {
  const Statement statement = loadSheets({closedSheet({
      {s("Balance"), none(), s("Equity")},
      {s("12345,67"), none(), n(23456.78)},
      closedHeader(),
      {s("Total"), none(), none(), none(), none(), n(0)},
  })});
  expectError(statement, kNoData);
  EXPECT_DOUBLE_EQ(statement.balance, 12345.67);
  EXPECT_DOUBLE_EQ(statement.equity, 23456.78);
}

// The label must sit in one of the first ten rows, and not in the last row.
struct LabelRowCase {
  std::size_t labelRowIndex;
  std::size_t rowCount;
  double expected;
};

class EquityLabelRow : public ::testing::TestWithParam<LabelRowCase> {};

TEST_P(EquityLabelRow, LimitsWhereTheLabelIsLookedFor) {
  const LabelRowCase& c = GetParam();
  std::vector<Row> rows(c.rowCount, Row{s("filler")});
  rows[c.labelRowIndex] = {s("Equity")};
  if (c.labelRowIndex + 1 < c.rowCount) rows[c.labelRowIndex + 1] = {n(777.5)};
  const Statement statement = loadSheets({closedSheet(rows)});
  EXPECT_EQ(statement.equity, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, EquityLabelRow,
                         ::testing::Values(LabelRowCase{0, 2, 777.5},    // first row
                                           LabelRowCase{9, 12, 777.5},   // tenth row
                                           LabelRowCase{10, 12, 0.0},    // eleventh row
                                           LabelRowCase{4, 5, 0.0}));    // last row

TEST(LoadStatement, ALaterLabelOverwritesAnEarlierOne) {
  const Statement statement = loadSheets({closedSheet({
      {s("Equity")},
      {n(100)},
      {s("Equity")},
      {n(200)},
  })});
  EXPECT_EQ(statement.equity, 200);
}

TEST(LoadStatement, ALabelOverAShortRowGivesZeroFigure) {
  const Statement statement = loadSheets({closedSheet({
      {s("Equity")},
      {n(100)},
      {none(), none(), s("Equity")},
      {n(1)},  // no cell in the label's column
  })});
  EXPECT_EQ(statement.equity, 0);
}

TEST(LoadStatement, TheRightmostOfTwoEqualColumnNamesIsUsed) {
  const Statement statement = loadSheets({closedSheet({
      {s("Position"), s("Swap"), s("Close time"), s("Gross P/L"), s("Swap")},
      {n(1), n(-3), n(45000), n(10), n(4)},
  })});
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].swap, 4);
  EXPECT_EQ(statement.closedPositions[0].netPnl, 14);
}

struct DateCellsCase {
  const char* name;
  TestCell openTime;
  TestCell closeTime;
  bool stored;
  int year, month, day;
};

class ClosedPositionDate : public ::testing::TestWithParam<DateCellsCase> {};

TEST_P(ClosedPositionDate, PrefersANumericCloseTimeThenOpenTime) {
  const DateCellsCase& c = GetParam();
  const Statement statement = loadSheets({closedSheet({
      closedHeader(),
      {n(1), s("X"), s("BUY"), c.openTime, c.closeTime, n(5), n(0), n(0)},
  })});
  if (!c.stored) {
    expectError(statement, kNoData);
    return;
  }
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  const ClosedPosition& p = statement.closedPositions[0];
  EXPECT_EQ(p.year, c.year);
  EXPECT_EQ(p.month, c.month);
  EXPECT_EQ(p.day, c.day);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ClosedPositionDate,
    ::testing::Values(
        DateCellsCase{"CloseTime", numberCell(44000), numberCell(45291.99), true, 2023, 12, 31},
        DateCellsCase{"EmptyCloseTime", numberCell(45000.75), TestCell{}, true, 2023, 3, 15},
        DateCellsCase{"TextCloseTime", numberCell(45000.75), sharedCell("2023-12-31 10:00"), true,
                      2023, 3, 15},
        DateCellsCase{"TextDatesOnly", sharedCell("2023-03-15"), sharedCell("2023-03-16"), false,
                      0, 0, 0},
        DateCellsCase{"NoDates", TestCell{}, TestCell{}, false, 0, 0, 0},
        DateCellsCase{"InfiniteClose", numberCell(45000), numberCell("inf"), false, 0, 0, 0},
        DateCellsCase{"NanClose", numberCell(45000), numberCell("nan"), false, 0, 0, 0},
        DateCellsCase{"HugeClose", numberCell(45000), numberCell("1E300"), false, 0, 0, 0},
        // 1 June of year 0 (1 BC): a year-0 result is no date, and a numeric
        // close time is not replaced by the open time.
        DateCellsCase{"YearZeroClose", numberCell(45000), numberCell(-693808.5), false, 0, 0, 0},
        DateCellsCase{"HugeNegativeOpen", numberCell("-3000000000"), TestCell{}, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadStatement, AMissingCloseTimeColumnFallsBackToOpenTime) {
  const Statement statement = loadSheets({closedSheet({
      {s("Position"), s("Open time"), s("Gross P/L")},
      {n(1), n(45000), n(3)},
  })});
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].day, 15);
  EXPECT_EQ(statement.closedPositions[0].symbol, u"");
  EXPECT_EQ(statement.closedPositions[0].commission, 0);
}

TEST(LoadStatement, NonNumericFiguresReadAsZeroAndTheRowIsKept) {
  const Statement statement = loadSheets({closedSheet({
      closedHeader(),
      {n(1), s("X"), s("SELL"), none(), n(45000), s("12,5"), s("-1"), none()},
  })});
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].grossPnl, 0);
  EXPECT_EQ(statement.closedPositions[0].commission, 0);
  EXPECT_EQ(statement.closedPositions[0].swap, 0);
  EXPECT_EQ(statement.closedPositions[0].netPnl, 0);
}

TEST(LoadStatement, SkipsEmptyRowsAndATrailingTotalRow) {
  const Statement statement = loadSheets({closedSheet({
      closedHeader(),
      closedRow(1, "A", 45000, 45000, 10, -1, 0),
      {},
      closedRow(2, "B", 45001, 45001, 20, -1, 0),
      {s("Total"), none(), none(), none(), none(), n(30), n(-2), n(0)},
  })});
  ASSERT_EQ(statement.closedPositions.size(), 2u);
  EXPECT_EQ(statement.closedPositions[0].symbol, u"A");
  EXPECT_EQ(statement.closedPositions[1].symbol, u"B");
}

TEST(LoadStatement, PositionMarksTheHeaderRowBeforeGrossPnl) {
  // A summary line naming "Gross P/L" above the real header must not be taken
  // for it; dated-looking rows above the header are not data.
  const Statement statement = loadSheets({closedSheet({
      {s("Gross P/L"), n(45000)},
      {n(45000), n(45000), n(45000), n(45000), n(45000), n(45000)},
      {s("Symbol"), s("Position"), s("Close time"), s("Gross P/L")},
      {s("Z"), n(9), n(45001), n(8)},
  })});
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].symbol, u"Z");
  EXPECT_EQ(statement.closedPositions[0].grossPnl, 8);
  EXPECT_EQ(statement.closedPositions[0].day, 16);
}

TEST(LoadStatement, GrossPnlMarksTheHeaderRowWhenPositionIsAbsent) {
  const Statement statement = loadSheets({closedSheet({
      {s("Export")},
      {s("Symbol"), s("Close time"), s("Gross P/L")},
      {s("Z"), n(45001), n(8)},
  })});
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].grossPnl, 8);
}

TEST(LoadStatement, ASheetWithoutAHeaderRowGivesNoPositions) {
  const Statement statement = loadSheets({closedSheet({
      {s("Symbol"), s("Close time"), s("Profit")},
      {s("Z"), n(45001), n(8)},
  })});
  expectError(statement, kNoData);
}

TEST(LoadStatement, CashRowsNeedANumericTime) {
  const Statement statement = loadSheets({cashSheet({
      {s("Cash operations")},
      cashHeader(),
      {n(1), s("deposit"), s("2023-03-15"), s("x"), s("AAPL.US"), n(100)},
      {n(2), s("withdrawal"), n(45000), s("x"), none(), n(-50)},
      {n(3), s("Total"), none(), none(), none(), n(50)},
  })});
  ASSERT_TRUE(statement.ok);
  EXPECT_TRUE(statement.closedPositions.empty());
  ASSERT_EQ(statement.cashOperations.size(), 1u);
  EXPECT_EQ(statement.cashOperations[0].type, u"withdrawal");
  EXPECT_EQ(statement.cashOperations[0].amount, -50);
}

TEST(LoadStatement, CashColumnsMayBeMissing) {
  const Statement statement = loadSheets({cashSheet({
      {s("Time"), s("Type")},
      {n(45000), s("interest")},
  })});
  ASSERT_EQ(statement.cashOperations.size(), 1u);
  EXPECT_EQ(statement.cashOperations[0].type, u"interest");
  EXPECT_EQ(statement.cashOperations[0].symbol, u"");
  EXPECT_EQ(statement.cashOperations[0].amount, 0);
}

TEST(LoadStatement, ACashSheetWithoutATimeColumnGivesNothing) {
  const Statement statement = loadSheets({cashSheet({
      {s("Type"), s("Date"), s("Amount")},
      {s("deposit"), n(45000), n(10)},
  })});
  expectError(statement, kNoData);
}

TEST(LoadStatement, NeitherSheetGivesTheNoDataError) {
  const Statement statement = loadSheets({
      {"Sheet1", {closedHeader(), closedRow(1, "X", 45000, 45000, 1, 0, 0)}},
  });
  expectError(statement, kNoData);
  EXPECT_EQ(statement.balance, 0);
  EXPECT_EQ(statement.equity, 0);
}

TEST(LoadStatement, AFileThatIsNotAZipCannotBeOpened) {
  const std::string text = "Position;Symbol;Close time\n1;X;45000\n";
  expectError(loadBytes(std::vector<std::uint8_t>(text.begin(), text.end())), kCannotOpen);
}

TEST(LoadStatement, AZipWithoutAWorkbookPartCannotBeOpened) {
  expectError(loadBytes(buildStoredZip({{"readme.txt", "hello"}})), kCannotOpen);
}

TEST(LoadStatement, AMissingFileCannotBeOpened) {
  expectError(loadStatement(utf8ToWide(testTempPath("no-such-file.xlsx"))), kCannotOpen);
}

TEST(ColumnMap, MapsNonEmptyTextsRightmostWins) {
  SheetRow header(5);
  header[0].text = u"Type";
  header[2].text = u"Amount";
  header[2].kind = CellKind::Text;
  header[3].text = u"Type";
  header[4].text = u"12";
  header[4].kind = CellKind::Number;
  const ColumnMap map = buildColumnMap(header);
  EXPECT_EQ(findColumn(map, u"Type"), 3);
  EXPECT_EQ(findColumn(map, u"Amount"), 2);
  EXPECT_EQ(findColumn(map, u"12"), 4);
  EXPECT_EQ(findColumn(map, u""), -1);
  EXPECT_EQ(findColumn(map, u"type"), -1);
  EXPECT_EQ(map.size(), 3u);
}

}  // namespace
