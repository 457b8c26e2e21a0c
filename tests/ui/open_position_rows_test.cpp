// "Otwarte pozycje" and the summary's stated open result: texts, kinds, filter, sort keys and currency.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "statement/import.h"
#include "support/expected_rows.h"
#include "support/xlsx_builder.h"
#include "text/decimal_text.h"
#include "text/home_currency.h"
#include "text/unicode.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/summary_open_positions.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"

namespace {

// Checks the open-position table and the summary's stated open result against hand-made records
// and two workbooks. Records pass through a symbol filter and a sort into rows of text. A second
// path keeps the statement's records in place and builds a view of them, which also carries
// columns the sheet lacks. Both paths are compared with each other and with literal texts. The
// four hand-made positions feed most tests, so changing one of their figures alters expected rows,
// sums and sort orders throughout.
OpenPosition position(const char16_t* symbol, std::int32_t year, std::int32_t month,
                      std::int32_t day, double volume, double openPrice, double marketPrice,
                      double purchase, double commission, double swap, double gross) {
  OpenPosition p;
  p.symbol = symbol;
  p.type = u"BUY";
  p.volume = volume;
  p.year = year;
  p.month = month;
  p.day = day;
  p.openPrice = openPrice;
  p.marketPrice = marketPrice;
  p.purchaseValue = purchase;
  p.commission = commission;
  p.swap = swap;
  p.grossPnl = gross;
  return p;
}

// In sheet order; the shown order is by symbol, then open date.
std::vector<OpenPosition> handMadePositions() {
  // Sheet order differs on purpose from shown order: the 2025 KGH.PL record precedes the 2024 one,
  // so a missing sort by date would show. The gross results cover a loss, two gains and -0.004,
  // which rounds to zero.
  return {
      position(u"us500", 2025, 6, 2, 0.5, 5400, 5900.25, 2700, 0, -3.5, 250.125),
      position(u"KGH.PL", 2025, 9, 1, 10, 150, 149.999, 1500, -10, 0, -0.004),
      position(u"AAPL.US", 2025, 2, 3, 3, 200.1, 180, 600.3, -1, 0, -60.3),
      position(u"KGH.PL", 2024, 12, 30, 1000, 100, 160, 100000, -200, 0, 60000),
  };
}

TEST(OpenPositionColumns, TitlesAndAlignment) {
  const auto columns = tableColumns(TableId::OpenPositions);
  // The loop below indexes titles by column, so a wrong count must end the test here; with ASSERT
  // no read goes past the eleven titles.
  ASSERT_EQ(columns.size(), 11u);
  const std::u16string_view titles[] = {
      u"Symbol",        u"Typ",          u"Wolumen",         u"Otwarcie",
      u"Cena otwarcia", u"Cena rynkowa", u"Wartość zakupu", u"Wartość rynkowa",
      u"Prowizja",      u"Swap",         u"P/L brutto"};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].title, titles[i]) << i;
    // Symbol, type and open date are text-like and stand left; the other eight columns are figures
    // and stand right.
    const bool left = i == 0 || i == 1 || i == 3;
    EXPECT_EQ(columns[i].align, left ? ColumnAlign::Left : ColumnAlign::Right) << i;
  }
}

TEST(OpenPositionRows, HandMadePositionsBySymbolThenOpenDate) {
  // SUMA adds the unrounded figures: gross is -60.3 + 60000 - 0.004 + 250.125 = 60189.821, shown
  // as 60 189,82, while adding the rounded cells would give 60 189,83. The row with -0.004 keeps
  // its minus sign as "-0,00 zł" but has kind P, not L.
  const std::vector<OpenPosition> shown = shownOpenPositions(handMadePositions(), u"");
  expectRows(
      buildOpenPositionRows(shown, kInitialOpenPositionSort, u"PLN"),
      {
          {{u"AAPL.US", u"BUY", u"3", u"03.02.2025", u"200,10", u"180,00", u"600,30 zł",
            u"540,00 zł", u"-1,00 zł", u"0,00 zł", u"-60,30 zł"},
           L},
          {{u"KGH.PL", u"BUY", u"1000", u"30.12.2024", u"100,00", u"160,00",
            u"100\u00A0000,00 zł", u"160\u00A0000,00 zł", u"-200,00 zł", u"0,00 zł",
            u"60\u00A0000,00 zł"},
           G},
          {{u"KGH.PL", u"BUY", u"10", u"01.09.2025", u"150,00", u"149,999", u"1\u00A0500,00 zł",
            u"1\u00A0499,99 zł", u"-10,00 zł", u"0,00 zł", u"-0,00 zł"},
           P},
          {{u"us500", u"BUY", u"0,5", u"02.06.2025", u"5400,00", u"5900,25", u"2\u00A0700,00 zł",
            u"2\u00A0950,13 zł", u"0,00 zł", u"-3,50 zł", u"250,13 zł"},
           G},
          // 600.3 + 100000 + 1500 + 2700; 540 + 160000 + 1499.99 + 2950.125.
          {{u"SUMA", u"", u"", u"", u"", u"", u"104\u00A0800,30 zł", u"164\u00A0990,12 zł",
            u"-211,00 zł", u"-3,50 zł", u"60\u00A0189,82 zł"},
           E},
      });
}

TEST(OpenPositionRows, NoPositionsNoSumRow) {
  EXPECT_EQ(rowCount(buildOpenPositionRows({}, kInitialOpenPositionSort, u"PLN")), 0u);
}

TEST(OpenPositionRows, TheSymbolFilterAppliesWithAsciiLettersFolded) {
  // The filter matches anywhere in the symbol: "US" finds the end of AAPL.US as well as the start
  // of us500. The years show that the filtered records also come out by date, although the sheet
  // has 2025 first.
  const std::vector<OpenPosition> kgh = shownOpenPositions(handMadePositions(), u"kgh");
  ASSERT_EQ(kgh.size(), 2u);
  EXPECT_EQ(kgh[0].year, 2024);
  EXPECT_EQ(kgh[1].year, 2025);
  const std::vector<OpenPosition> us = shownOpenPositions(handMadePositions(), u"US");
  ASSERT_EQ(us.size(), 2u);
  EXPECT_EQ(us[0].symbol, u"AAPL.US");
  EXPECT_EQ(us[1].symbol, u"us500");
  EXPECT_TRUE(shownOpenPositions(handMadePositions(), u"XYZ").empty());
}

// One sort column with the row order expected when ascending. Columns 0 to 10 are those of the
// table; 11 lies past the last and has no figure to sort by.
struct SortCase {
  std::int32_t column;
  std::vector<std::u16string> ascending;  // symbol and year of each shown row
};

std::vector<std::u16string> shownKeys(const std::vector<OpenPosition>& shown, SortState sort) {
  std::vector<std::u16string> keys;
  for (const std::size_t i : openPositionOrder(shown, sort)) {
    keys.push_back(shown[i].symbol + u" " + utf8ToWide(std::to_string(shown[i].year)));
  }
  return keys;
}

// Every column sorts by its own figure; rows that compare equal keep the order
// by symbol, then open date, in both directions.
TEST(OpenPositionRows, EveryColumnIsASortKey) {
  const std::vector<OpenPosition> shown = shownOpenPositions(handMadePositions(), u"");
  const std::u16string a = u"AAPL.US 2025", k24 = u"KGH.PL 2024", k25 = u"KGH.PL 2025",
                       us = u"us500 2025";
  // Keys are the figures, not the cell texts. Column 3 gives 30.12.2024, 03.02.2025, 02.06.2025,
  // 01.09.2025, where sorting the texts would put 01.09.2025 first. Column 7 sorts by the computed
  // market value: 540, 1499.99, 2950.125, 160000.
  const SortCase cases[] = {
      {0, {a, k24, k25, us}},  {1, {a, k24, k25, us}},  {2, {us, a, k25, k24}},
      {3, {k24, a, us, k25}},  {4, {k24, k25, a, us}},  {5, {k25, k24, a, us}},
      {6, {a, k25, us, k24}},  {7, {a, k25, us, k24}},  {8, {k24, k25, a, us}},
      {9, {us, a, k24, k25}},  {10, {a, k25, us, k24}}, {11, {a, k24, k25, us}},
  };
  for (const SortCase& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column));
    EXPECT_EQ(shownKeys(shown, {c.column, true}), c.ascending);
    std::vector<std::u16string> descending = c.ascending;
    // Equal keys keep their order when the direction flips.
    if (c.column == 0) {
      // The two KGH.PL rows tie on the symbol, so 2024 stays before 2025 even when the symbols run
      // backwards.
      descending = {us, k24, k25, a};
    } else if (c.column == 1 || c.column == 11) {
      // Each type is BUY and column 11 has no key, so all four rows tie and flipping the direction
      // changes nothing.
      descending = c.ascending;
    } else if (c.column == 9) {
      // Three swaps are 0 and tie, so they keep their order; only us500 with -3.5 moves, from
      // first to last.
      descending = {a, k24, k25, us};
    } else {
      // In the remaining columns all four figures differ, so descending is the exact reverse.
      descending.assign(c.ascending.rbegin(), c.ascending.rend());
    }
    EXPECT_EQ(shownKeys(shown, {c.column, false}), descending);
  }
}

TEST(OpenPositionRows, TheSumRowStaysLastWhateverTheSort) {
  const std::vector<OpenPosition> shown = shownOpenPositions(handMadePositions(), u"");
  // Sorted by gross descending, the sum of 60 189,82 would come before the largest position, 60
  // 000,00, if it took part in the sort. Finding it in row 4, after the loss in row 3, shows that
  // it is appended afterwards.
  const TableRows rows = buildOpenPositionRows(shown, {10, false}, u"PLN");
  ASSERT_EQ(rowCount(rows), 5u);
  EXPECT_EQ(cellText(rows, 0, 10), u"60\u00A0000,00 zł");
  EXPECT_EQ(cellText(rows, 3, 10), u"-60,30 zł");
  EXPECT_EQ(cellText(rows, 4, 0), u"SUMA");
}

TEST(OpenPositionRows, AClickOnANewColumnStartsAscendingTheSameOneFlips) {
  // The initial sort is already by column 0 ascending, so a click there flips it rather than
  // starting afresh.
  EXPECT_EQ(clickOpenPositionColumn(kInitialOpenPositionSort, 0).ascending, false);
  const SortState gross = clickOpenPositionColumn(kInitialOpenPositionSort, 10);
  EXPECT_EQ(gross.column, 10);
  EXPECT_TRUE(gross.ascending);
  EXPECT_FALSE(clickOpenPositionColumn(gross, 10).ascending);
  // The old direction is not carried over: leaving a descending column 3 still starts column 0
  // ascending.
  EXPECT_TRUE(clickOpenPositionColumn({3, false}, 0).ascending);
}

// Collects the cell texts only, so two grids can be equal while their row kinds differ; tests that
// care about the kind ask rowKind separately.
std::vector<Cells> grid(const TableRows& rows) {
  std::vector<Cells> cells;
  for (std::size_t row = 0; row < rowCount(rows); ++row) cells.push_back(rowCells(rows, row));
  return cells;
}

// The openHas flags keep their defaults, and the comparison of the view with the plain records
// relies on those defaults meaning that the columns are present.
Statement handMadeStatement() {
  Statement statement;
  statement.openPositions = handMadePositions();
  statement.openPositionsRead = true;
  return statement;
}

// Runs the two steps of the view path in order: the base order first, then filter and sort on top
// of it. The result refers to records by index, so rows must be built from the same statement's
// openPositions, unfiltered and in sheet order.
OpenPositionView handMadeView(const Statement& statement, std::u16string_view filter,
                              SortState sort) {
  return viewOpenPositions(statement, openPositionBaseOrder(statement.openPositions), filter, sort);
}

// The view over indices shows what the records sorted on their own show, for
// every column, both directions and a filter.
TEST(OpenPositionView, AgreesWithTheShownRecordsSortedThemselves) {
  const Statement statement = handMadeStatement();
  for (const std::u16string filter : {u"", u"kgh", u"US"}) {
    const std::vector<OpenPosition> shown = shownOpenPositions(statement.openPositions, filter);
    // Column 11 is included although the table ends at 10, so both paths must also agree when
    // there is no sort key and the base order alone decides.
    for (std::int32_t column = 0; column <= 11; ++column) {
      for (const bool ascending : {true, false}) {
        SCOPED_TRACE(wideToUtf8(filter) + " column " + std::to_string(column));
        const SortState sort{column, ascending};
        // The two sides take different records: the view gets all of them in sheet order and picks
        // by index, while the other side gets a list already filtered and ordered. Passing shown
        // to the view's side would make its indices point at the wrong rows.
        EXPECT_EQ(grid(buildOpenPositionRows(statement.openPositions,
                                                 handMadeView(statement, filter, sort), u"PLN")),
                  grid(buildOpenPositionRows(shown, sort, u"PLN")));
      }
    }
  }
}

// A column the sheet lacks leaves its cells empty, never 0, and so does the
// market value worked out from it, in the rows and in "SUMA".
TEST(OpenPositionView, AbsentColumnsLeaveTheirCellsEmpty) {
  // Which of the three optional columns the sheet has, and what must then be blank. Market value
  // is volume × market price, so it goes blank when either is absent.
  struct Case {
    bool volume, openPrice, marketPrice;
    std::vector<std::size_t> emptyColumns;  // of every position's row
    bool sumHasMarketValue;
  };
  // Columns 2, 4 and 5 are volume, open price and market price, and 7 is the market value. Without
  // the open price only column 4 is blank: the purchase value is a figure of its own and stays.
  const Case cases[] = {
      {true, true, true, {}, true},
      {false, true, true, {2, 7}, false},
      {true, false, true, {4}, true},
      {true, true, false, {5, 7}, false},
      {false, false, false, {2, 4, 5, 7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.volume) + std::to_string(c.openPrice) +
                 std::to_string(c.marketPrice));
    Statement statement = handMadeStatement();
    // The records keep their nonzero figures; only the flags change. A blank cell therefore has to
    // come from the flag and not from a zero in the record.
    statement.openHasVolume = c.volume;
    statement.openHasOpenPrice = c.openPrice;
    statement.openHasMarketPrice = c.marketPrice;
    const TableRows rows = buildOpenPositionRows(
        statement.openPositions, handMadeView(statement, u"", kInitialOpenPositionSort), u"PLN");
    ASSERT_EQ(rowCount(rows), 5u);
    for (std::size_t row = 0; row < 4; ++row) {
      for (std::size_t column = 0; column < 11; ++column) {
        const bool empty = std::find(c.emptyColumns.begin(), c.emptyColumns.end(), column) !=
                           c.emptyColumns.end();
        // Checked in both directions: cells outside emptyColumns must hold text, so a true zero
        // such as a swap of "0,00 zł" may not be blanked.
        EXPECT_EQ(cellText(rows, row, column).empty(), empty) << row << " " << column;
      }
    }
    EXPECT_EQ(cellText(rows, 4, 0), u"SUMA");
    EXPECT_EQ(cellText(rows, 4, 6), u"104\u00A0800,30 zł");
    EXPECT_EQ(cellText(rows, 4, 7).empty(), !c.sumHasMarketValue);
    EXPECT_EQ(cellText(rows, 4, 10), u"60\u00A0189,82 zł");
  }
}

// Without "Symbol" or "Gross P/L" the tab shows one row that says which the
// sheet lacks, whatever the filter, and the summary's stated result is "—".
TEST(OpenPositionView, AMissingColumnItCannotDoWithoutIsSaid) {
  for (const std::u16string title : {u"Symbol", u"Gross P/L"}) {
    Statement statement = handMadeStatement();
    statement.openPositionsMissingColumn = title;
    // "nothing" matches none of the symbols, yet the message must still appear; otherwise a filter
    // could make a faulty sheet look merely empty.
    for (const std::u16string filter : {u"", u"kgh", u"nothing"}) {
      const OpenPositionView view = handMadeView(statement, filter, {10, false});
      const TableRows rows = buildOpenPositionRows(statement.openPositions, view, u"PLN");
      // The message fills the first cell and the other ten stay empty, so the row has the table's
      // full width. No SUMA row follows, as the grid must equal this single row.
      std::vector<std::u16string> expected(11);
      expected[0] = u"Arkusz otwartych pozycji nie ma kolumny \u201E" + title + u"\u201D.";
      EXPECT_EQ(grid(rows), (std::vector<Cells>{expected}));
      EXPECT_EQ(rowKind(rows, 0), P);
      const TableRows summary = buildSummaryRows(Report{}, u"PLN", statedOpenPnl(true, view));
      // The parentheses around Cells are needed: the preprocessor would otherwise split the
      // macro's arguments at the comma inside the braces.
      EXPECT_EQ(rowCells(summary, 10), (Cells{u"P/L otwartych pozycji (wg eksportu)", u"\u2014"}));
      EXPECT_EQ(rowKind(summary, 10), P);
    }
  }
}

// minDecimals is a lower bound, not a rounding: 64.5 with 2 is padded to 64,50, while 1.23456 with
// 2 keeps its five decimals. Thousands are not grouped, very large and very small values are
// written without an exponent, and negative zero loses its sign.
TEST(OpenPositionCells, PlainNumbers) {
  struct Case {
    double value;
    int minDecimals;
    const char16_t* text;
  };
  const Case cases[] = {
      {253, 0, u"253"},        {0.5, 0, u"0,5"},         {64.51, 2, u"64,51"},
      {64.5, 2, u"64,50"},     {2130, 2, u"2130,00"},    {100000, 0, u"100000"},
      {-0.0, 0, u"0"},         {1e-7, 0, u"0,0000001"},  {1.23456, 2, u"1,23456"},
      {-12.25, 0, u"-12,25"},  {1e21, 0, u"1000000000000000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(plainNumberText(c.value, c.minDecimals), c.text) << c.value;
}

TEST(OpenPositionCells, AColumnOutsideTheTableIsEmpty) {
  // Valid column indices end at 10, so 11 is the first one outside and must give empty text.
  EXPECT_EQ(openPositionCellText(handMadePositions()[0], 11, u"PLN"), u"");
}

// Unlike plainNumberText, money is rounded to two decimals, groups thousands with a no-break space
// and keeps the minus on an amount that rounds to zero. The code changes only the suffix; nothing
// is converted.
TEST(MoneyText, TheAccountsCurrencyCodeInPlaceOfZloty) {
  EXPECT_EQ(moneyText(1234.5, u"PLN"), u"1\u00A0234,50 zł");
  EXPECT_EQ(moneyText(1234.5, u""), u"1\u00A0234,50");  // the currency is unknown
  EXPECT_EQ(moneyText(1234.5, u"EUR"), u"1\u00A0234,50 EUR");
  EXPECT_EQ(moneyText(-0.004, u"USD"), u"-0,00 USD");
  EXPECT_EQ(moneyText(-1234567.891, u"CHF"), u"-1\u00A0234\u00A0567,89 CHF");
}

TEST(SummaryOpenPositions, TheStatedResultBelowTheEstimate) {
  Report report;
  report.openPnl = 592;
  const std::vector<OpenPosition> shown = shownOpenPositions(handMadePositions(), u"");
  // Called without a stated result, the summary leaves that row out. This count is the baseline:
  // the new row adds one and pushes the later rows down, so the last of them lands at index
  // before.
  const std::size_t before = rowCount(buildSummaryRows(report));
  const TableRows summary = buildSummaryRows(report, u"PLN", statedOpenPnl(true, shown));
  ASSERT_EQ(rowCount(summary), before + 1);
  EXPECT_EQ(cellText(summary, 9, 0), u"P/L otwartych pozycji (szac.)");
  EXPECT_EQ(rowCells(summary, 10),
            (Cells{u"P/L otwartych pozycji (wg eksportu)", u"59\u00A0975,32 zł"}));
  // (250.125 - 3.5) + (-0.004 - 10) + (-60.3 - 1) + (60000 - 200)
  EXPECT_NEAR(exportOpenPnl(shown), 59975.321, 1e-9);
  EXPECT_EQ(rowKind(summary, 10), G);
  EXPECT_EQ(cellText(summary, 11, 0), u"Dywidendy (net)");
  EXPECT_EQ(cellText(summary, before, 0), u"Roczne P/L (net)");
}

TEST(SummaryOpenPositions, ALossAndNoPositionsAtAll) {
  const TableRows summary = buildSummaryRows(
      Report{}, u"EUR", statedOpenPnl(true, shownOpenPositions(handMadePositions(), u"AAPL")));
  EXPECT_EQ(rowCells(summary, 10), (Cells{u"P/L otwartych pozycji (wg eksportu)", u"-61,30 EUR"}));
  EXPECT_EQ(rowKind(summary, 10), L);
  // A sheet that was read but holds no positions states a result of zero, with kind P. The vector
  // type is spelled out because statedOpenPnl takes a view as well as records, so bare braces
  // would not say which is meant.
  const TableRows none =
      buildSummaryRows(Report{}, u"PLN", statedOpenPnl(true, std::vector<OpenPosition>{}));
  EXPECT_EQ(rowCells(none, 10), (Cells{u"P/L otwartych pozycji (wg eksportu)", u"0,00 zł"}));
  EXPECT_EQ(rowKind(none, 10), P);
}

TEST(SummaryOpenPositions, NoRowWhenTheWorkbookHadNoSheet) {
  // Four positions are passed along with false, so it is the flag, not an empty list, that drops
  // the row. Dividends then move up to index 10.
  const TableRows summary =
      buildSummaryRows(Report{}, u"PLN", statedOpenPnl(false, handMadePositions()));
  EXPECT_EQ(rowCount(summary), rowCount(buildSummaryRows(Report{})));
  EXPECT_EQ(cellText(summary, 10, 0), u"Dywidendy (net)");
}

// The committed sample export; the expected texts were worked out from the
// sheet's cells read with an independent reader (openpyxl): market value is
// volume × market price, the sums are those of the five rows.
TEST(SampleOpenPositionRows, TheSampleExportsOpenPositionSheet) {
  const Statement statement = loadStatement(
      utf8ToWide(std::string(TAVREN_SOURCE_DIR) + "/examples/sample-export.xlsx"));
  ASSERT_TRUE(isLoaded(statement));
  const std::vector<OpenPosition> shown = shownOpenPositions(statement.openPositions, u"");
  expectRows(
      buildOpenPositionRows(shown, kInitialOpenPositionSort, statement.currency),
      {
          {{u"AAPL.US", u"BUY", u"253", u"25.07.2025", u"64,51", u"61,41",
            u"16\u00A0321,03 zł", u"15\u00A0536,73 zł", u"-63,71 zł", u"0,00 zł",
            u"-784,30 zł"},
           L},
          {{u"ALE.PL", u"BUY", u"116", u"24.10.2025", u"81,44", u"84,40", u"9\u00A0447,04 zł",
            u"9\u00A0790,40 zł", u"-38,47 zł", u"0,00 zł", u"343,36 zł"},
           G},
          {{u"CDR.PL", u"BUY", u"39", u"26.03.2025", u"329,44", u"344,07",
            u"12\u00A0848,16 zł", u"13\u00A0418,73 zł", u"-52,54 zł", u"0,00 zł",
            u"570,57 zł"},
           G},
          {{u"NVDA.US", u"BUY", u"2130", u"08.08.2025", u"6,47", u"7,65",
            u"13\u00A0781,10 zł", u"16\u00A0294,50 zł", u"-60,15 zł", u"0,00 zł",
            u"2\u00A0513,40 zł"},
           G},
          {{u"PZU.PL", u"BUY", u"79", u"14.11.2025", u"67,78", u"73,12", u"5\u00A0354,62 zł",
            u"5\u00A0776,48 zł", u"-22,26 zł", u"0,00 zł", u"421,86 zł"},
           G},
          {{u"SUMA", u"", u"", u"", u"", u"", u"57\u00A0751,95 zł", u"60\u00A0816,84 zł",
            u"-237,13 zł", u"0,00 zł", u"3\u00A0064,89 zł"},
           E},
      });
  const TableRows summary = buildSummaryRows(
      Report{}, statement.currency, statedOpenPnl(statement.openPositionsRead, shown));
  // The gross sum plus the costs: 3064.89 - 237.13 + 0 = 2827.76.
  EXPECT_EQ(rowCells(summary, 10),
            (Cells{u"P/L otwartych pozycji (wg eksportu)", u"2\u00A0827,76 zł"}));
  // The ".PL" filter: ALE.PL, CDR.PL and PZU.PL.
  const std::vector<OpenPosition> polish = shownOpenPositions(statement.openPositions, u".pl");
  const TableRows polishRows = buildOpenPositionRows(polish, kInitialOpenPositionSort, u"PLN");
  ASSERT_EQ(rowCount(polishRows), 4u);
  // Row 3 is SUMA after three positions, and it covers only the filtered ones: 9447.04 + 12848.16
  // + 5354.62 = 27649.82.
  EXPECT_EQ(cellText(polishRows, 3, 6), u"27\u00A0649,82 zł");
}

// An EUR account: the closed-position sheet's block names the currency, and the
// amounts of the table and of the summary's row carry its code.
TEST(SampleOpenPositionRows, AnAccountInEuro) {
  const TestSheet closed{"CLOSED POSITION HISTORY",
                         {{sharedCell("Account"), sharedCell("Currency")},
                          {sharedCell("123"), sharedCell("EUR")},
                          {sharedCell("Position"), sharedCell("Close time")},
                          {numberCell(1), numberCell(45000)}}};
  // This sheet has no type, open price, commission or swap column. Dates are day serials, so 45742
  // reads as 26.03.2025.
  const TestSheet open{"OPEN POSITION 02012026",
                       {{sharedCell("Currency"), sharedCell("EUR")},
                        {sharedCell("Symbol"), sharedCell("Open time"), sharedCell("Volume"),
                         sharedCell("Market price"), sharedCell("Purchase value"),
                         sharedCell("Gross P/L"), sharedCell("Position")},
                        {sharedCell("SAP.DE"), numberCell(45742), numberCell(12),
                         numberCell(210.5), numberCell(2400), numberCell(126)}}};
  const Statement statement = loadStatement(buildWorkbook({open, closed}));
  ASSERT_TRUE(isLoaded(statement));
  ASSERT_EQ(statement.currency, u"EUR");
  const std::vector<OpenPosition> shown = shownOpenPositions(statement.openPositions, u"");
  // Rows built straight from records know nothing of absent columns, so the open price shows as
  // "0,00" here, whereas the view path leaves such a cell empty. Market value is 12 × 210.5 =
  // 2526.
  expectRows(buildOpenPositionRows(shown, kInitialOpenPositionSort, statement.currency),
             {
                 {{u"SAP.DE", u"", u"12", u"26.03.2025", u"0,00", u"210,50",
                   u"2\u00A0400,00 EUR", u"2\u00A0526,00 EUR", u"0,00 EUR", u"0,00 EUR",
                   u"126,00 EUR"},
                  G},
                 {{u"SUMA", u"", u"", u"", u"", u"", u"2\u00A0400,00 EUR", u"2\u00A0526,00 EUR",
                   u"0,00 EUR", u"0,00 EUR", u"126,00 EUR"},
                  E},
             });
  const TableRows summary = buildSummaryRows(
      Report{}, statement.currency, statedOpenPnl(statement.openPositionsRead, shown));
  EXPECT_EQ(rowCells(summary, 10), (Cells{u"P/L otwartych pozycji (wg eksportu)", u"126,00 EUR"}));
}

}  // namespace
