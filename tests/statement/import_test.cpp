// loadStatement on small workbooks built in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "statement/import.h"
#include "statement/read_fault_text.h"
#include "support/statement_readings.h"
#include "support/read_faults.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"

namespace {

// Builds small workbooks in memory, or damages them on purpose, and checks the Statement that
// loadStatement makes of them. The helpers below write rows and sheets in the layout the import
// looks for; a test changes one thing in it and checks the records, the figures above the header,
// the unreadable rows or the fault. Some tests read the same bytes a second time from whole tables
// and expect the same answer. The last groups follow the progress callback, which also lets the
// caller stop an import.
const std::u16string kCannotOpen = u"Nie można otworzyć pliku XLSX.";
const std::u16string kNoData = u"Brak danych — sprawdź czy to poprawny eksport QVM.";

using Row = std::vector<TestCell>;

// The short names keep the rows below readable as tables. A cell from none() holds a place, so
// that the cells after it stay under their own headings.
TestCell s(const std::string& text) { return sharedCell(text); }
TestCell n(double value) { return numberCell(value); }
TestCell none() { return TestCell{}; }

Statement loadBytes(std::vector<std::uint8_t> bytes) { return loadStatement(std::move(bytes)); }

Statement loadSheets(const std::vector<TestSheet>& sheets) {
  return loadBytes(buildWorkbook(sheets));
}

Row closedHeader() {
  return {s("Position"), s("Symbol"), s("Type"),       s("Open time"),
          s("Close time"), s("Gross P/L"), s("Commission"), s("Swap")};
}

// The cells must stand in the order of closedHeader, because a value belongs to whichever heading
// is above it.
Row closedRow(double position, const std::string& symbol, double openTime, double closeTime,
              double gross, double commission, double swap) {
  return {n(position), s(symbol), s("BUY"), n(openTime), n(closeTime), n(gross), n(commission), n(swap)};
}

TestSheet closedSheet(std::vector<Row> rows) { return {"CLOSED POSITION HISTORY", std::move(rows)}; }
TestSheet cashSheet(std::vector<Row> rows) { return {"CASH OPERATION HISTORY", std::move(rows)}; }

// Rows under this header give six cells in this order, with none() where a value is absent.
Row cashHeader() { return {s("ID"), s("Type"), s("Time"), s("Comment"), s("Symbol"), s("Amount")}; }

// Checks the fault through its text, so several faults can share one expectation. Balance and
// equity are left out on purpose: they may be set even when the import gives no records.
void expectError(const Statement& statement, const std::u16string& error) {
  EXPECT_FALSE(isLoaded(statement));
  EXPECT_EQ(statementError(statement), error);
  // The fault is one that gives this text: for the no-data text, NoStatementData.
  EXPECT_EQ(readFaultText(statement.fault), error);
  EXPECT_TRUE(statement.closedPositions.empty());
  EXPECT_TRUE(statement.cashOperations.empty());
}

TEST(LoadStatement, ReadsBothSheetsInRowOrder) {
  // Serial 45000 is 15 March 2023, and the fraction is the time of day. It is cut off, not
  // rounded, so 45291.99 is still 31 December 2023. The sheet named Summary and the line above the
  // header add nothing.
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
  ASSERT_TRUE(isLoaded(statement));
  EXPECT_TRUE(statementError(statement).empty());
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
  // The sum is written in the import's order because the comparison is exact, and another order
  // could differ in the last bit.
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

// Blanks at the ends and letter case stay as written, so code that compares types or symbols must
// allow for them itself.
TEST(LoadStatement, TextsAreKeptExactly) {
  const Statement statement = loadSheets({cashSheet({
      cashHeader(),
      {n(1), s(" Withholding Tax "), n(45000), s(""), s("ŻABKA.PL "), n(-1.5)},
  })});
  ASSERT_EQ(statement.cashOperations.size(), 1u);
  EXPECT_EQ(statement.cashOperations[0].type, u" Withholding Tax ");
  EXPECT_EQ(statement.cashOperations[0].symbol, u"ŻABKA.PL ");
}

// Parameterised cases are named by their `name` field, so that ctest -R can
// pick them, and PrintTo shows that name in failure messages.
const auto caseName = [](const auto& testInfo) { return std::string(testInfo.param.name); };

struct SheetNameCase {
  const char* name;
  const char* closedName;
  bool found;
};

void PrintTo(const SheetNameCase& c, std::ostream* out) { *out << c.name; }

class ClosedSheetName : public ::testing::TestWithParam<SheetNameCase> {};

TEST_P(ClosedSheetName, OnlyTheExactNameIsRead) {
  const SheetNameCase& c = GetParam();
  // The sheet's content is valid in each case, so only the name can decide whether it is read.
  const Statement statement = loadSheets({
      {c.closedName, {closedHeader(), closedRow(1, "X", 45000, 45000, 1, 0, 0)}},
  });
  if (c.found) {
    EXPECT_TRUE(isLoaded(statement));
    EXPECT_EQ(statement.closedPositions.size(), 1u);
  } else {
    expectError(statement, kNoData);
  }
}

// Not even a blank at either end or another letter case is forgiven; such a sheet counts as
// absent, and the result is the no-data text.
INSTANTIATE_TEST_SUITE_P(
    Names, ClosedSheetName,
    ::testing::Values(SheetNameCase{"Exact", "CLOSED POSITION HISTORY", true},
                      SheetNameCase{"OtherLetterCase", "Closed Position History", false},
                      SheetNameCase{"TrailingBlank", "CLOSED POSITION HISTORY ", false},
                      SheetNameCase{"LeadingBlank", " CLOSED POSITION HISTORY", false},
                      SheetNameCase{"Plural", "CLOSED POSITIONS HISTORY", false}),
    caseName);

// A second sheet of the same name is neither added to the first nor put in its place.
TEST(LoadStatement, TheFirstSheetOfTheNameIsRead) {
  const Statement statement = loadSheets({
      closedSheet({closedHeader(), closedRow(1, "FIRST", 45000, 45000, 1, 0, 0)}),
      closedSheet({closedHeader(), closedRow(1, "SECOND", 45000, 45000, 1, 0, 0)}),
  });
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].symbol, u"FIRST");
}

struct FigureCase {
  const char* name;
  const char* label;
  TestCell figure;
  double expected;
};

void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.name; }

class HeaderFigure : public ::testing::TestWithParam<FigureCase> {};

// The label stands in the second column and its figure directly below, so a reader that took the
// first column would get the account number instead.
TEST_P(HeaderFigure, IsReadFromTheCellBelowTheLabel) {
  const FigureCase& c = GetParam();
  const Statement statement = loadSheets({closedSheet({
      {s("Account"), s(c.label)},
      {s("12345678"), c.figure},
      closedHeader(),
      closedRow(1, "X", 45000, 45000, 1, 0, 0),
  })});
  // The label also decides which field of the statement is checked.
  const double read = std::string(c.label) == "Equity" ? statement.equity : statement.balance;
  EXPECT_DOUBLE_EQ(read, c.expected);
}

// A figure written as text counts by its leading number, so "250,5 PLN" gives 250.5, and text
// without a number gives 0. The amounts of records are read more strictly: there a trailing unit
// makes the row unreadable.
INSTANTIATE_TEST_SUITE_P(
    Figures, HeaderFigure,
    ::testing::Values(
        FigureCase{"BalanceDecimalComma", "Balance", sharedCell("12345,67"), 12345.67},
        FigureCase{"BalanceBlanksAndUnit", "Balance", sharedCell("  250,5 PLN"), 250.5},
        FigureCase{"BalanceGroupedThousands", "Balance", sharedCell("1 234,50"), 1234.5},
        FigureCase{"BalanceNotANumber", "Balance", sharedCell("n/a"), 0.0},
        FigureCase{"BalanceInlineText", "Balance", inlineCell("-17,25"), -17.25},
        FigureCase{"EquityNumber", "Equity", numberCell(23456.78), 23456.78},
        FigureCase{"EquityExponent", "Equity", numberCell("1.5E3"), 1500.0},
        FigureCase{"EquityText", "Equity", sharedCell("9876,5"), 9876.5}),
    caseName);

TEST(LoadStatement, FiguresWithoutDataRowsGiveTheNoDataError) {
  // The total row has neither a position number nor a date, so it is no record. The import ends
  // without data, but the figures found above the header are kept.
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
  const char* name;
  // Counted from 0, so index 9 is the tenth row, the last one in which a label is looked for.
  std::size_t labelRowIndex;
  std::size_t rowCount;
  double expected;
};

void PrintTo(const LabelRowCase& c, std::ostream* out) { *out << c.name; }

class EquityLabelRow : public ::testing::TestWithParam<LabelRowCase> {};

TEST_P(EquityLabelRow, LimitsWhereTheLabelIsLookedFor) {
  const LabelRowCase& c = GetParam();
  // The sheet has no header row, so the import gives no records; the figure is read all the same.
  std::vector<Row> rows(c.rowCount, Row{s("filler")});
  rows[c.labelRowIndex] = {s("Equity")};
  // For LastRow there is no row below, and writing one would go past the end of the vector.
  if (c.labelRowIndex + 1 < c.rowCount) rows[c.labelRowIndex + 1] = {n(777.5)};
  const Statement statement = loadSheets({closedSheet(rows)});
  EXPECT_EQ(statement.equity, c.expected);
}

// For TenthRow the figure itself stands in the eleventh row and is still read: the limit holds for
// the label, not for the value. EleventhRow has a figure below its label as well, but the label
// comes too late.
INSTANTIATE_TEST_SUITE_P(Rows, EquityLabelRow,
                         ::testing::Values(LabelRowCase{"FirstRow", 0, 2, 777.5},
                                           LabelRowCase{"TenthRow", 9, 12, 777.5},
                                           LabelRowCase{"EleventhRow", 10, 12, 0.0},
                                           LabelRowCase{"LastRow", 4, 5, 0.0}),
                         caseName);

TEST(LoadStatement, ALaterLabelOverwritesAnEarlierOne) {
  const Statement statement = loadSheets({closedSheet({
      {s("Equity")},
      {n(100)},
      {s("Equity")},
      {n(200)},
  })});
  EXPECT_EQ(statement.equity, 200);
}

// The later label still wins over the earlier 100. Its row below has one cell and none in the
// third column, which reads as 0.
TEST(LoadStatement, ALabelOverAShortRowGivesZeroFigure) {
  const Statement statement = loadSheets({closedSheet({
      {s("Equity")},
      {n(100)},
      {none(), none(), s("Equity")},
      {n(1)},  // no cell in the label's column
  })});
  EXPECT_EQ(statement.equity, 0);
}

// The value -3 under the first Swap heading is ignored, not added: the net result is 10 + 0 + 4 =
// 14.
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
  // When false, the row must be reported as unreadable, and year, month and day are not looked at.
  bool stored;
  int year, month, day;
};

void PrintTo(const DateCellsCase& c, std::ostream* out) { *out << c.name; }

class ClosedPositionDate : public ::testing::TestWithParam<DateCellsCase> {};

TEST_P(ClosedPositionDate, PrefersTheCloseTimeThenTheOpenTime) {
  const DateCellsCase& c = GetParam();
  const Statement statement = loadSheets({closedSheet({
      closedHeader(),
      {n(1), s("X"), s("BUY"), c.openTime, c.closeTime, n(5), n(0), n(0)},
  })});
  if (!c.stored) {
    expectError(statement, kNoData);
    // The row has a position number: it is counted, never silently lost.
    ASSERT_EQ(statement.unreadableRows.size(), 1u);
    EXPECT_EQ(statement.unreadableRows[0].sheet, u"CLOSED POSITION HISTORY");
    EXPECT_EQ(statement.unreadableRows[0].count, 1u);
    // Rows are counted from 1 as in the sheet: the header is row 1 and the broken record row 2.
    EXPECT_EQ(statement.unreadableRows[0].firstRow, 2u);
    return;
  }
  EXPECT_TRUE(statement.unreadableRows.empty());
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  const ClosedPosition& p = statement.closedPositions[0];
  EXPECT_EQ(p.year, c.year);
  EXPECT_EQ(p.month, c.month);
  EXPECT_EQ(p.day, c.day);
}

// The open time steps in only when the close time is empty or blank. A close time that is filled
// in but unreadable makes the whole row unreadable, since another day would put the result into
// the wrong period. Written dates are accepted as year-month-day and as day.month.year, with or
// without a time, and an impossible day or hour is refused.
INSTANTIATE_TEST_SUITE_P(
    Cells, ClosedPositionDate,
    ::testing::Values(
        DateCellsCase{"CloseTime", numberCell(44000), numberCell(45291.99), true, 2023, 12, 31},
        DateCellsCase{"EmptyCloseTime", numberCell(45000.75), TestCell{}, true, 2023, 3, 15},
        DateCellsCase{"TextCloseTime", numberCell(45000.75), sharedCell("2023-12-31 10:00"), true,
                      2023, 12, 31},
        DateCellsCase{"TextDatesOnly", sharedCell("2023-03-15"), sharedCell("16.03.2023 14:30:00"), true,
                      2023, 3, 16},
        DateCellsCase{"InlineTextOpenTime", inlineCell("2023-03-15T09:00:00"), TestCell{}, true, 2023, 3, 15},
        // A close time that is there but cannot be read is not replaced by the open time.
        DateCellsCase{"UnreadableTextClose", numberCell(45000), sharedCell("2023-12-31 25:00"), false, 0, 0,
                      0},
        DateCellsCase{"ImpossibleTextClose", numberCell(45000), sharedCell("31.02.2023"), false, 0, 0, 0},
        DateCellsCase{"WordClose", numberCell(45000), sharedCell("yesterday"), false, 0, 0, 0},
        DateCellsCase{"BlankTextClose", numberCell(45000.75), sharedCell("  "), true, 2023, 3, 15},
        DateCellsCase{"NoDates", TestCell{}, TestCell{}, false, 0, 0, 0},
        DateCellsCase{"InfiniteClose", numberCell(45000), numberCell("inf"), false, 0, 0, 0},
        DateCellsCase{"NanClose", numberCell(45000), numberCell("nan"), false, 0, 0, 0},
        DateCellsCase{"HugeClose", numberCell(45000), numberCell("1E300"), false, 0, 0, 0},
        // 1 June of year 0 (1 BC): a year-0 result is no date, and a numeric
        // close time is not replaced by the open time.
        DateCellsCase{"YearZeroClose", numberCell(45000), numberCell(-693808.5), false, 0, 0, 0},
        DateCellsCase{"HugeNegativeOpen", numberCell("-3000000000"), TestCell{}, false, 0, 0, 0}),
    caseName);

// A missing column reads like an empty cell in each row: no text, an amount of 0, and for the
// close time the step back to the open time.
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

struct AmountTextCase {
  const char* name;
  TestCell gross;
  bool stored;
  double grossPnl;
};

void PrintTo(const AmountTextCase& c, std::ostream* out) { *out << c.name; }

class ClosedPositionAmount : public ::testing::TestWithParam<AmountTextCase> {};

// An amount written as text counts when the whole text is the number, never by
// its leading part; a row whose amount cannot be read is counted and skipped.
TEST_P(ClosedPositionAmount, IsReadWhollyOrTheRowIsSkipped) {
  const AmountTextCase& c = GetParam();
  // The second, plain row keeps the import successful when the first is skipped, so the test sees
  // a loss of one row and not a failed import.
  const Statement statement = loadSheets({closedSheet({
      closedHeader(),
      {n(1), s("X"), s("SELL"), none(), n(45000), c.gross, s("-1"), none()},
      closedRow(2, "Y", 45000, 45000, 3, 0, 0),
  })});
  ASSERT_TRUE(isLoaded(statement));
  if (!c.stored) {
    ASSERT_EQ(statement.closedPositions.size(), 1u);
    EXPECT_EQ(statement.closedPositions[0].symbol, u"Y");
    ASSERT_EQ(statement.unreadableRows.size(), 1u);
    EXPECT_EQ(statement.unreadableRows[0].count, 1u);
    EXPECT_EQ(statement.unreadableRows[0].firstRow, 2u);
    return;
  }
  EXPECT_TRUE(statement.unreadableRows.empty());
  ASSERT_EQ(statement.closedPositions.size(), 2u);
  const ClosedPosition& p = statement.closedPositions[0];
  EXPECT_EQ(p.grossPnl, c.grossPnl);
  // The commission is also written as text, and the empty swap counts as 0.
  EXPECT_EQ(p.commission, -1);
  EXPECT_EQ(p.swap, 0);
  EXPECT_EQ(p.netPnl, c.grossPnl - 1);
}

// An empty or missing amount is 0, but anything present that is not wholly a finite number loses
// the row. One decimal mark, comma or point, is allowed, with blanks or no-break spaces between
// groups; "1.234,50" has two marks and is refused. The literal in Grouped is split because the
// digits after the escape would otherwise be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Cells, ClosedPositionAmount,
    ::testing::Values(AmountTextCase{"DecimalComma", sharedCell("867,41"), true, 867.41},
                      AmountTextCase{"DecimalPoint", inlineCell("867.41"), true, 867.41},
                      AmountTextCase{"Grouped", sharedCell("-12\xC2\xA0" "345,60"), true, -12345.6},
                      AmountTextCase{"Blanks", sharedCell(" 5 "), true, 5},
                      AmountTextCase{"Empty", sharedCell(""), true, 0},
                      AmountTextCase{"Missing", TestCell{}, true, 0},
                      AmountTextCase{"Currency", sharedCell("867,41 z\xC5\x82"), false, 0},
                      AmountTextCase{"TwoMarks", sharedCell("1.234,50"), false, 0},
                      AmountTextCase{"Word", sharedCell("n/a"), false, 0},
                      AmountTextCase{"Boolean", boolCell(true), false, 0},
                      AmountTextCase{"Infinite", numberCell("inf"), false, 0},
                      AmountTextCase{"NotANumber", numberCell("nan"), false, 0},
                      AmountTextCase{"Overflow", numberCell("1e999"), false, 0}),
    caseName);

// An empty row does not end the table: record B after it is still read.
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

// The row with "Position" is chosen although "Gross P/L" appears higher up. The columns then
// follow that header, so the symbol comes from the first column and the position number from the
// second.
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

// Without a "Position" heading the records have no number, but a readable date is enough to keep
// them.
TEST(LoadStatement, GrossPnlMarksTheHeaderRowWhenPositionIsAbsent) {
  const Statement statement = loadSheets({closedSheet({
      {s("Export")},
      {s("Symbol"), s("Close time"), s("Gross P/L")},
      {s("Z"), n(45001), n(8)},
  })});
  ASSERT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.closedPositions[0].grossPnl, 8);
}

TEST(LoadStatement, CashRowsTakeTheirTimeAsANumberOrAWrittenDate) {
  // Operation 3 fails because of its slashed date and operation 4 because of the unit behind its
  // amount. The total row has an amount too, but neither an operation number nor a time, so it is
  // not counted as unreadable.
  const Statement statement = loadSheets({cashSheet({
      {s("Cash operations")},
      cashHeader(),
      {n(1), s("deposit"), s("2023-03-15"), s("x"), s("AAPL.US"), s("100")},
      {n(2), s("withdrawal"), n(45000), s("x"), none(), n(-50)},
      {n(3), s("deposit"), s("15/03/2023"), s("x"), none(), n(20)},
      {n(4), s("deposit"), n(45000), s("x"), none(), s("20 PLN")},
      {s("Total"), none(), none(), none(), none(), n(50)},
  })});
  ASSERT_TRUE(isLoaded(statement));
  EXPECT_TRUE(statement.closedPositions.empty());
  ASSERT_EQ(statement.cashOperations.size(), 2u);
  EXPECT_EQ(statement.cashOperations[0].type, u"deposit");
  EXPECT_EQ(statement.cashOperations[0].year, 2023);
  EXPECT_EQ(statement.cashOperations[0].month, 3);
  EXPECT_EQ(statement.cashOperations[0].day, 15);
  EXPECT_EQ(statement.cashOperations[0].amount, 100);
  EXPECT_EQ(statement.cashOperations[1].type, u"withdrawal");
  EXPECT_EQ(statement.cashOperations[1].amount, -50);
  // Operations 3 and 4, in sheet rows 5 and 6; the total row passes unnoticed.
  ASSERT_EQ(statement.unreadableRows.size(), 1u);
  EXPECT_EQ(statement.unreadableRows[0].sheet, u"CASH OPERATION HISTORY");
  EXPECT_EQ(statement.unreadableRows[0].count, 2u);
  // Only the first unreadable row is remembered by its place; the count tells how many there are.
  EXPECT_EQ(statement.unreadableRows[0].firstRow, 5u);
}

// The "Time" heading alone is enough to recognise the header row of the cash sheet, and the
// columns may stand in any order.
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

// A workbook with a summary sheet and both history sheets, each with one
// dated row: xl/worksheets/sheet1.xml, sheet2.xml (closed positions) and
// sheet3.xml (cash operations).
std::vector<ZipMember> threeSheetMembers() {
  return workbookMembers({
      {"Summary", {{s("Account"), n(45000)}}},
      closedSheet({closedHeader(), closedRow(1, "X", 45000, 45000, 10, 0, 0)}),
      cashSheet({cashHeader(), {n(7), s("deposit"), n(45000), s(""), none(), n(5000)}}),
  });
}

// PartMissing and TableOverBudget change the list of members before the archive is built, the
// others change bytes of the finished archive.
enum class Damage { Method12, Method14, Encrypted, PartMissing, TableOverBudget, DataChanged };

struct DamagedSheetCase {
  const char* name;
  const char* member;
  Damage damage;
  ReadFault fault;  // None when the import reads the other sheets as if nothing were wrong
};

// Where the record that starts `headerSize` bytes before the member's name,
// with the given signature, begins (its local header, 30 bytes, "PK\3\4";
// its central record, 46 bytes, "PK\1\2"). Other parts may name it too.
std::size_t recordOf(const std::vector<std::uint8_t>& zip, const std::string& name, std::size_t headerSize,
                     std::uint8_t kind) {
  // Goes through each place where the name occurs and takes the one with the wanted signature at
  // the right distance before it. If there is none, the size of the archive is returned, so the
  // checked access of the callers throws instead of changing a wrong byte.
  for (auto at = zip.begin();; ++at) {
    at = std::search(at, zip.end(), name.begin(), name.end());
    if (at == zip.end()) return zip.size();
    const std::size_t position = static_cast<std::size_t>(at - zip.begin());
    // So near the start no header fits before the name, and the unsigned subtraction below would
    // wrap round.
    if (position < headerSize) continue;
    const std::size_t record = position - headerSize;
    if (zip[record] == 'P' && zip[record + 1] == 'K' && zip[record + 2] == kind) return record;
  }
}

// A stored member whose first byte changed after its CRC was written.
void changeMemberData(std::vector<std::uint8_t>& zip, const std::string& name) {
  // The data follows the 30-byte header and the name directly, which holds as long as the member
  // has no extra field. One flipped bit is enough for the checksum to disagree.
  zip.at(recordOf(zip, name, 30, 3) + 30 + name.size()) ^= 0x20;
}

// The encryption bit set in the member's local header and central record.
void markMemberEncrypted(std::vector<std::uint8_t>& zip, const std::string& name) {
  // The flags stand 6 bytes into the local header and 8 bytes into the central record. Both are
  // set so that the two records agree.
  zip.at(recordOf(zip, name, 30, 3) + 6) |= 1;
  zip.at(recordOf(zip, name, 46, 1) + 8) |= 1;
}

std::vector<std::uint8_t> damagedWorkbook(const DamagedSheetCase& c) {
  // Changes one member of a good workbook, named by the case, and leaves the rest as it is, so the
  // fault found can only come from that change.
  std::vector<ZipMember> members = threeSheetMembers();
  for (auto it = members.begin(); it != members.end(); ++it) {
    if (it->name != c.member) continue;
    if (c.damage == Damage::PartMissing) {
      // Erasing makes the iterator invalid, so the loop must end here. The workbook part still
      // lists the sheet.
      members.erase(it);
      break;
    }
    if (c.damage == Damage::TableOverBudget) {
      // Rows that each reach the last column: a few kilobytes of XML asking
      // for more than the sheet's budget.
      const std::size_t rows = kSheetTableFloorBytes / (kMaxSheetColumns * sizeof(Cell)) + 2;
      std::string xml = "<worksheet><sheetData>";
      // A single cell in column XFD, the last one, makes the row as wide as the format allows
      // although the XML stays short.
      for (std::size_t i = 0; i < rows; ++i) xml += "<row><c r=\"XFD1\"><v>1</v></c></row>";
      // Replaced before the archive is built, so the checksum fits the new data and only the
      // budget can fail.
      it->data = xml + "</sheetData></worksheet>";
    }
    break;
  }
  std::vector<std::uint8_t> zip = buildStoredZip(members);
  if (c.damage == Damage::Method12) setZipMemberMethod(zip, c.member, 12);
  if (c.damage == Damage::Method14) setZipMemberMethod(zip, c.member, 14);
  if (c.damage == Damage::Encrypted) markMemberEncrypted(zip, c.member);
  if (c.damage == Damage::DataChanged) changeMemberData(zip, c.member);
  return zip;
}

void PrintTo(const DamagedSheetCase& c, std::ostream* out) { *out << c.name; }

class DamagedSheet : public ::testing::TestWithParam<DamagedSheetCase> {};

// A history sheet that the workbook lists but that cannot be read fails the
// whole import: the figures would otherwise be computed without its records.
// A damaged sheet of another name is not read at all. Both ways of reading
// the sheets find the same fault.
TEST_P(DamagedSheet, FailsTheImportOnlyWhenItIsAHistorySheet) {
  const DamagedSheetCase& c = GetParam();
  const Statement statement = loadBytes(damagedWorkbook(c));
  // The exact fault is compared, since most faults share one text and the text alone could not
  // tell them apart.
  EXPECT_EQ(statement.fault, c.fault);
  EXPECT_EQ(loadStatement(damagedWorkbook(c), fromWholeTables()).fault, c.fault);
  if (c.fault != ReadFault::None) {
    expectError(statement, kCannotOpen);
    return;
  }
  ASSERT_TRUE(isLoaded(statement));
  EXPECT_EQ(statement.closedPositions.size(), 1u);
  EXPECT_EQ(statement.cashOperations.size(), 1u);
}

// The shared strings and the workbook part fail the import as well, because the history sheets
// cannot be read without them. The same damage in the first sheet, Summary, gives no fault.
INSTANTIATE_TEST_SUITE_P(
    Sheets, DamagedSheet,
    ::testing::Values(
        DamagedSheetCase{"ClosedSheetMethod12", "xl/worksheets/sheet2.xml", Damage::Method12,
                         ReadFault::UnsupportedMethod},
        DamagedSheetCase{"ClosedSheetMethod14", "xl/worksheets/sheet2.xml", Damage::Method14,
                         ReadFault::UnsupportedMethod},
        DamagedSheetCase{"CashSheetMethod12", "xl/worksheets/sheet3.xml", Damage::Method12,
                         ReadFault::UnsupportedMethod},
        DamagedSheetCase{"CashSheetEncrypted", "xl/worksheets/sheet3.xml", Damage::Encrypted,
                         ReadFault::UnsupportedMethod},
        DamagedSheetCase{"ClosedSheetPartMissing", "xl/worksheets/sheet2.xml", Damage::PartMissing,
                         ReadFault::MissingSheet},
        DamagedSheetCase{"CashSheetPartMissing", "xl/worksheets/sheet3.xml", Damage::PartMissing,
                         ReadFault::MissingSheet},
        DamagedSheetCase{"ClosedSheetOverBudget", "xl/worksheets/sheet2.xml",
                         Damage::TableOverBudget, ReadFault::OverBudget},
        DamagedSheetCase{"CashSheetOverBudget", "xl/worksheets/sheet3.xml", Damage::TableOverBudget,
                         ReadFault::OverBudget},
        DamagedSheetCase{"ClosedSheetDataChanged", "xl/worksheets/sheet2.xml", Damage::DataChanged,
                         ReadFault::CrcMismatch},
        DamagedSheetCase{"SharedStringsDataChanged", "xl/sharedStrings.xml", Damage::DataChanged,
                         ReadFault::CrcMismatch},
        DamagedSheetCase{"WorkbookPartMissing", "xl/workbook.xml", Damage::PartMissing,
                         ReadFault::NotAWorkbook},
        DamagedSheetCase{"OtherSheetMethod12", "xl/worksheets/sheet1.xml", Damage::Method12,
                         ReadFault::None},
        DamagedSheetCase{"OtherSheetOverBudget", "xl/worksheets/sheet1.xml",
                         Damage::TableOverBudget, ReadFault::None}),
    caseName);

// A history sheet that the workbook does not list is no fault, unlike one that is listed but whose
// part is missing.
TEST(LoadStatement, AnAbsentHistorySheetContributesNothing) {
  const Statement statement = loadSheets({
      {"Summary", {{s("Account"), n(45000)}}},
      cashSheet({cashHeader(), {n(7), s("deposit"), n(45000), s(""), none(), n(5000)}}),
  });
  ASSERT_TRUE(isLoaded(statement));
  EXPECT_TRUE(statement.closedPositions.empty());
  EXPECT_EQ(statement.cashOperations.size(), 1u);
}

// Workbooks that give no statement: files that cannot be opened, and
// workbooks whose history sheets give no record (no header row, a cash sheet
// without a "Time" column, no sheet of either name), whose figures stay 0.
struct NoStatementCase {
  const char* name;
  // A function and not the bytes themselves, so a workbook is built only when its test runs.
  std::vector<std::uint8_t> (*bytes)();
  ReadFault fault;
};

std::vector<std::uint8_t> textFile() {
  const std::string text = "Position;Symbol;Close time\n1;X;45000\n";
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A sound archive, so the fault must be about its content and not its format.
std::vector<std::uint8_t> zipWithoutWorkbookPart() { return buildStoredZip({{"readme.txt", "hello"}}); }

// A ZIP archive keeps its directory at the end, so the first half still starts like an archive but
// has lost the list of its members.
std::vector<std::uint8_t> workbookCutShort() {
  std::vector<std::uint8_t> bytes = buildStoredZip(threeSheetMembers());
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// Neither "Position" nor "Gross P/L" is among the headings, so no row can be taken for the header.
std::vector<std::uint8_t> closedSheetWithoutHeaderRow() {
  return buildWorkbook({closedSheet({{s("Symbol"), s("Close time"), s("Profit")}, {s("Z"), n(45001), n(8)}})});
}

// The heading "Date" does not stand in for "Time", although the column holds a valid serial.
std::vector<std::uint8_t> cashSheetWithoutTimeColumn() {
  return buildWorkbook({cashSheet({{s("Type"), s("Date"), s("Amount")}, {s("deposit"), n(45000), n(10)}})});
}

// The rows would give a record under the right sheet name; here only the name is wrong.
std::vector<std::uint8_t> neitherHistorySheet() {
  return buildWorkbook({{"Sheet1", {closedHeader(), closedRow(1, "X", 45000, 45000, 1, 0, 0)}}});
}

void PrintTo(const NoStatementCase& c, std::ostream* out) { *out << c.name; }

class NoStatement : public ::testing::TestWithParam<NoStatementCase> {};

TEST_P(NoStatement, GivesTheFaultAndItsText) {
  const NoStatementCase& c = GetParam();
  const Statement statement = loadBytes(c.bytes());
  expectError(statement, std::u16string(readFaultText(c.fault)));
  EXPECT_EQ(statement.fault, c.fault);
  // None of these workbooks has a label for the figures, so both keep their starting value.
  EXPECT_EQ(statement.balance, 0);
  EXPECT_EQ(statement.equity, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Workbooks, NoStatement,
    ::testing::Values(NoStatementCase{"TextFile", textFile, ReadFault::NotAnArchive},
                      NoStatementCase{"ZipWithoutWorkbookPart", zipWithoutWorkbookPart, ReadFault::NotAWorkbook},
                      NoStatementCase{"WorkbookCutShort", workbookCutShort, ReadFault::TruncatedArchive},
                      NoStatementCase{"ClosedSheetWithoutHeaderRow", closedSheetWithoutHeaderRow,
                                      ReadFault::NoStatementData},
                      NoStatementCase{"CashSheetWithoutTimeColumn", cashSheetWithoutTimeColumn,
                                      ReadFault::NoStatementData},
                      NoStatementCase{"NeitherHistorySheet", neitherHistorySheet, ReadFault::NoStatementData}),
    caseName);

TEST(LoadStatement, ReadsAWorkbookFileByItsPath) {
  const std::vector<std::uint8_t> bytes = buildWorkbook({cashSheet({
      cashHeader(),
      {n(7), s("deposit"), n(45000), s(""), none(), n(5000)},
  })});
  // The name contains a letter outside ASCII, written as its UTF-8 bytes, so the test also covers
  // the conversion of the path.
  const std::string path = testTempPath("wyci\xC4\x85g.xlsx");
  ASSERT_TRUE(writeBytesToFile(path, bytes));
  const Statement fromFile = loadStatement(utf8ToWide(path));
  ASSERT_TRUE(isLoaded(fromFile));
  ASSERT_EQ(fromFile.cashOperations.size(), 1u);
  EXPECT_EQ(fromFile.cashOperations[0].amount, 5000);
}

TEST(LoadStatement, AMissingFileCannotBeOpened) {
  const Statement statement = loadStatement(utf8ToWide(testTempPath("no-such-file.xlsx")));
  expectError(statement, kCannotOpen);
  EXPECT_EQ(statement.fault, ReadFault::UnreadableFile);
}

// Refused by its size before a byte is read, as the same bytes in memory would be.
TEST(LoadStatement, AFileBeyondTheSizeLimitIsOverBudget) {
  const std::string path = testTempPath("too-large.xlsx");
  ASSERT_TRUE(writeBytesToFile(path, {}));
  // Makes the file one byte larger than allowed without writing its content. It holds no archive,
  // so OverBudget can only come from the size.
  std::filesystem::resize_file(pathFromUtf8(path), kMaxArchiveFileSize + 1);  // sparse
  const Statement statement = loadStatement(utf8ToWide(path));
  expectError(statement, kCannotOpen);
  EXPECT_EQ(statement.fault, ReadFault::OverBudget);
  std::filesystem::remove(pathFromUtf8(path));
}

// Every fault but the empty workbook's is a file that cannot be opened.
TEST(ReadFaultText, GivesTheTextTheUserIsShown) {
  // The table lists the faults one by one; a new fault needs a line here to have its text checked.
  const struct {
    ReadFault fault;
    std::u16string text;
  } cases[] = {
      {ReadFault::None, u""},
      {ReadFault::NoStatementData, kNoData},
      {ReadFault::UnreadableFile, kCannotOpen},
      {ReadFault::NotAnArchive, kCannotOpen},
      {ReadFault::TruncatedArchive, kCannotOpen},
      {ReadFault::OverlappingEntries, kCannotOpen},
      {ReadFault::UnsupportedMethod, kCannotOpen},
      {ReadFault::DamagedData, kCannotOpen},
      {ReadFault::CrcMismatch, kCannotOpen},
      {ReadFault::OverBudget, kCannotOpen},
      {ReadFault::OutOfMemory, kCannotOpen},
      {ReadFault::NotAWorkbook, kCannotOpen},
      {ReadFault::MissingSheet, kCannotOpen},
      {ReadFault::Stopped, kCannotOpen},
  };
  for (const auto& c : cases) {
    // The fault is shown as a number because several lines expect the same text.
    EXPECT_EQ(readFaultText(c.fault), c.text) << static_cast<int>(c.fault);
  }
}

// The same workbook with its workbook part declaring the 1904 date system.
std::vector<std::uint8_t> in1904DateSystem(const std::vector<TestSheet>& sheets) {
  std::vector<ZipMember> members = workbookMembers(sheets);
  for (ZipMember& member : members) {
    if (member.name != "xl/workbook.xml") continue;
    const std::size_t sheetList = member.data.find("<sheets>");
    // The declaration has to stand before the list of sheets. If the list were not found, the
    // insert would throw, so the test could not go on with an unchanged workbook.
    member.data.insert(sheetList, "<workbookPr date1904=\"1\"/>");
  }
  return buildStoredZip(members);
}

// Day 43,538 of the 1904 system is 15 March 2023, day 45,000 of the 1900 one.
TEST(LoadStatement, ReadsTheSerialsOfA1904WorkbookInItsOwnDateSystem) {
  // The two systems lie 1462 days apart, and 43538 + 1462 = 45000. The three sheets use different
  // fractions of the same day, so the closed, the cash and the open records must all apply the
  // shift.
  const std::vector<TestSheet> sheets = {
      closedSheet({closedHeader(), closedRow(1, "CDR.PL", 43000, 43538.5, 10, 0, 0)}),
      cashSheet({cashHeader(), {n(7), s("deposit"), n(43538), s(""), none(), n(500)}}),
      {"OPEN POSITION 31122025",
       {{s("Position"), s("Symbol"), s("Open time"), s("Gross P/L")}, {n(9), s("KGH.PL"), n(43538.25), n(4)}}},
  };
  for (const ImportOptions& options : {ImportOptions{}, fromWholeTables()}) {
    const Statement statement = loadStatement(in1904DateSystem(sheets), options);
    ASSERT_TRUE(isLoaded(statement));
    ASSERT_EQ(statement.closedPositions.size(), 1u);
    ASSERT_EQ(statement.cashOperations.size(), 1u);
    ASSERT_EQ(statement.openPositions.size(), 1u);
    const ClosedPosition& closed = statement.closedPositions[0];
    const CashOperation& cash = statement.cashOperations[0];
    const OpenPosition& open = statement.openPositions[0];
    // The close time is the one compared for the closed position; its open time, 43000, is an
    // earlier day.
    for (const auto& [year, month, day] : {std::tuple{closed.year, closed.month, closed.day},
                                           std::tuple{cash.year, cash.month, cash.day},
                                           std::tuple{open.year, open.month, open.day}}) {
      EXPECT_EQ(year, 2023);
      EXPECT_EQ(month, 3);
      EXPECT_EQ(day, 15);
    }
    // Written dates name the day whatever the system.
    const Statement written = loadStatement(in1904DateSystem({cashSheet(
        {cashHeader(), {n(7), s("deposit"), s("2023-03-15"), s(""), none(), n(500)}})}), options);
    ASSERT_EQ(written.cashOperations.size(), 1u);
    EXPECT_EQ(written.cashOperations[0].year, 2023);
    EXPECT_EQ(written.cashOperations[0].day, 15);
  }
  // Without the declaration the same serials are four years and a day earlier.
  const Statement in1900 = loadSheets(sheets);
  ASSERT_EQ(in1900.closedPositions.size(), 1u);
  EXPECT_EQ(in1900.closedPositions[0].year, 2019);
  EXPECT_EQ(in1900.closedPositions[0].day, 14);
}

// The smallest account with both history sheets and one record in each; the progress tests use it
// as it is or make it longer.
std::vector<TestSheet> twoSheetAccount() {
  return {closedSheet({closedHeader(), closedRow(1, "CDR.PL", 44900, 45000, 10, -1, 0)}),
          cashSheet({cashHeader(), {n(7), s("deposit"), n(44927), s(""), none(), n(500)}})};
}

TEST(LoadStatementProgress, RisesFromZeroToOneHundredAsTheSheetsAreRead) {
  std::vector<int> told;
  const Statement statement = loadStatement(buildWorkbook(twoSheetAccount()), [&](int percent) {
    told.push_back(percent);
    return true;
  });
  ASSERT_TRUE(isLoaded(statement));
  EXPECT_EQ(statement.closedPositions.size(), 1u);
  ASSERT_GE(told.size(), 4u);  // the start, the workbook, each sheet
  EXPECT_EQ(told.front(), 0);
  EXPECT_EQ(told.back(), 100);
  // The same percentage may be told twice in a row, but never a smaller one.
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LE(told[i - 1], told[i]) << i;
  // Steps between the start and the end, not a jump from one to the other.
  EXPECT_GT(told[told.size() / 2], 0);
  EXPECT_LT(told[told.size() / 2], 100);
}

TEST(LoadStatementProgress, AnsweringFalseStopsTheImportAtThatStep) {
  // The import of this account makes at least four calls, as the test above requires, so each of
  // these stops is reached.
  for (std::size_t stopAt = 0; stopAt < 4; ++stopAt) {
    std::size_t calls = 0;
    const Statement statement = loadStatement(buildWorkbook(twoSheetAccount()), [&](int) {
      // Answers true for the first stopAt calls and false for the next: with 2 the answers are
      // true, true, false, and three calls must have been counted.
      return calls++ < stopAt;
    });
    EXPECT_FALSE(isLoaded(statement)) << stopAt;
    EXPECT_EQ(statement.fault, ReadFault::Stopped) << stopAt;
    EXPECT_EQ(statementError(statement), kCannotOpen) << stopAt;
    // Records read before the stop are not handed over, so a half-read account cannot be taken for
    // a whole one.
    EXPECT_TRUE(statement.closedPositions.empty() && statement.cashOperations.empty()) << stopAt;
    EXPECT_EQ(calls, stopAt + 1) << stopAt;  // never asked again once told to stop
  }
}

// The two history sheets and a long open-position sheet, damaged near its
// end: a read of the whole sheet fails on its checksum.
std::vector<std::uint8_t> accountWithLongDamagedOpenSheet() {
  std::vector<TestSheet> sheets = twoSheetAccount();
  TestSheet open{"OPEN POSITION 31122025", {{s("Position"), s("Symbol"), s("Open time"), s("Gross P/L")}}};
  // The many rows give the progress callback room to be called often within this one sheet.
  for (int i = 0; i < 20000; ++i) open.rows.push_back({n(100000 + i), s("KGH.PL"), n(45000), n(i * 0.5)});
  sheets.push_back(std::move(open));
  std::vector<std::uint8_t> book = buildWorkbook(sheets);
  // The text of the position number in the row with index 19990, ten rows before the end. It can
  // be found in the finished file because the members are stored without compression.
  const std::string marker = "<v>" + std::to_string(100000 + 19990) + "</v>";
  const auto at = std::search(book.begin(), book.end(), marker.begin(), marker.end());
  // An ASSERT cannot be used in a function that returns a value, so a missing marker is only
  // reported here and the change below has its own guard.
  EXPECT_NE(at, book.end());
  // Index 4 is the second digit of the number, after "<v>" and the first digit: 119990 becomes
  // 129990. Length and XML stay valid, so nothing but the checksum gives the change away.
  if (at != book.end()) at[4] = at[4] == '1' ? '2' : '1';
  return book;
}

// Answered false at the first step after the history sheets, the import stops
// within the open-position sheet and reads no more of it (so never meets its damage).
TEST(LoadStatementProgress, AStopDuringTheOpenPositionSheetEndsItsReadingThere) {
  // Measured on the same account without the open-position sheet, so the test does not depend on a
  // fixed number of calls.
  std::size_t historyCalls = 0;  // up to the history sheets' end, the final 100 % not counted
  loadStatement(buildWorkbook(twoSheetAccount()), [&](int percent) {
    if (percent < 100) ++historyCalls;
    return true;
  });
  std::size_t calls = 0;
  int stoppedAt = -1;
  const Statement statement = loadStatement(accountWithLongDamagedOpenSheet(), [&](int percent) {
    // The first call after the history sheets falls into the open-position sheet and is the one
    // answered with false.
    if (++calls <= historyCalls) return true;
    stoppedAt = percent;
    return false;
  });
  // Reading on to the end of the sheet would give CrcMismatch, so this fault shows that the
  // reading ended early.
  EXPECT_EQ(statement.fault, ReadFault::Stopped);
  EXPECT_EQ(calls, historyCalls + 1);
  EXPECT_LT(stoppedAt, 98);
  EXPECT_TRUE(statement.openPositions.empty());
}

// The shared strings are read before any sheet: a stop asked for while they
// are read ends the import there.
TEST(LoadStatementProgress, AStopWhileTheSharedStringsAreReadEndsTheImport) {
  std::vector<TestSheet> sheets = twoSheetAccount();
  // Each note is a different text, so the table of shared strings grows long enough for a further
  // call while it is being read.
  for (int i = 0; i < 50000; ++i) sheets[1].rows.push_back({n(100 + i), s("note " + std::to_string(i))});
  std::vector<int> told;
  const Statement statement = loadStatement(buildWorkbook(sheets), [&](int percent) {
    told.push_back(percent);
    return told.size() < 3;
  });
  EXPECT_EQ(statement.fault, ReadFault::Stopped);
  // The repeated 2 is the call made within the shared strings: the percentage has not moved yet,
  // but the caller is asked again and its answer counts.
  EXPECT_EQ(told, (std::vector<int>{0, 2, 2}));
}

// Told throughout the open-position sheet too, and never falling.
TEST(LoadStatementProgress, RisesThroughTheOpenPositionSheet) {
  std::vector<int> told;
  const Statement statement = loadStatement(accountWithLongDamagedOpenSheet(), ImportOptions{}, [&](int percent) {
    told.push_back(percent);
    // Stops at the first step from 90 on, which still lies within the open-position sheet and
    // before its damage is noticed.
    return percent < 90;
  });
  EXPECT_EQ(statement.fault, ReadFault::Stopped);
  ASSERT_FALSE(told.empty());
  EXPECT_GE(told.back(), 90);
  EXPECT_LT(told.back(), 98);
  // More than three steps between 50 and 90 show that the long sheet is reported in pieces and not
  // in one leap.
  EXPECT_GT(std::count_if(told.begin(), told.end(), [](int percent) { return percent > 50 && percent < 90; }), 3);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LE(told[i - 1], told[i]) << i;
}

// An import without the open-position sheet does not open it at all.
TEST(LoadStatement, AnImportWithoutTheOpenSheetLeavesItUnread) {
  for (ImportOptions options : {ImportOptions{}, fromWholeTables()}) {
    options.openPositions = false;
    // The damaged sheet doubles as a detector: had it been read to its end, the import would have
    // failed.
    const Statement statement = loadStatement(accountWithLongDamagedOpenSheet(), options);
    ASSERT_TRUE(isLoaded(statement));
    EXPECT_EQ(statement.closedPositions.size(), 1u);
    // This flag tells a sheet that was left unread from one that was read and held no positions.
    EXPECT_FALSE(statement.openPositionsRead);
    EXPECT_TRUE(statement.openPositions.empty());
    // Read, the same sheet fails the import.
    options.openPositions = true;
    EXPECT_EQ(loadStatement(accountWithLongDamagedOpenSheet(), options).fault, ReadFault::CrcMismatch);
  }
}

}  // namespace
