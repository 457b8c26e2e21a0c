// Clipboard text and CSV export bytes from grids of cell texts.
#include "ui/tables/table_export.h"

#include <gtest/gtest.h>

#include <string>

#include "support/row_cells.h"
#include "text/format.h"
#include "text/home_currency.h"
#include "text/unicode.h"
#include "support/record_rows.h"
#include "support/table_texts.h"
#include "ui/tables/sorted_table.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_snapshot.h"

namespace {

// An empty last cell still gets the tab before it, so the tax row ends in a tab and then the line
// feed. A row with no cells at all is different: it writes not even its line feed.
TEST(ClipboardText, TabBetweenCellsLineFeedAfterTheLast) {
  const struct {
    const char* name;
    CellGrid rows;
    std::u16string expected;
  } cases[] = {
      {"summary rows",
       {{u"Daty", u""}, {u"Pierwsza transakcja", u"05.03.2023"}},
       u"Daty\t\nPierwsza transakcja\t05.03.2023\n"},
      {"tax row ends in an empty tenth cell",
       {{u"2024", u"1,00 zł", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u""}},
       u"2024\t1,00 zł\t—\t—\t—\t—\t—\t—\t—\t\n"},
      {"no rows", {}, u""},
      {"a row without columns adds nothing", {{}, {}}, u""},
      {"one column", {{u"a"}, {u"b"}}, u"a\nb\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clipboardText(c.rows), c.expected) << c.name;
  }
}

TEST(ClipboardText, CellsAreCopiedWhole) {
  // At 5000 units the cell would show any cut made by a shorter fixed-size buffer, and the x after
  // it shows that the rest of the row still follows.
  const std::u16string longCell(5000, u'\u017C');
  EXPECT_EQ(clipboardText({{longCell, u"x"}}), longCell + u"\tx\n");
}

// Spelled out as bytes instead of taken from kUtf8ByteOrderMark, so that a wrong constant fails
// the tests below. Being a std::string, it also lets the expected texts be joined with +.
const std::string kBom = "\xEF\xBB\xBF";

TEST(CsvExportBytes, QuotingOfCellsAndUtf8) {
  // A cell is quoted when it holds the separator or a quote, and quotes inside it are doubled, so
  // a lone quote becomes four. The no-break space in the amount and an empty cell are no reason to
  // quote.
  const std::vector<std::u16string> titles = {u"Symbol", u"Razem"};
  const CellGrid rows = {
      {u"a;b", u"1\u00A0234,50 zł"},
      {u"say \"hi\"", u""},
      {u"plain", u"\""},
      {u"", u";"},
  };
  // The literal is split after \xA0 because a hex escape takes in every hex digit that follows;
  // joined to 234 it would no longer be one byte.
  EXPECT_EQ(csvExportBytes(titles, rows), kBom + "Symbol;Razem\r\n" +
                                              "\"a;b\";1\xC2\xA0"
                                              "234,50 z\xC5\x82\r\n"
                                              "\"say \"\"hi\"\"\";\r\n"
                                              "plain;\"\"\"\"\r\n"
                                              ";\";\"\r\n");
}

// A symbol with a line break stays one cell of its row, quoted as the console
// report quotes it.
TEST(CsvExportBytes, LineBreaksInACellAreQuotedSoTheRowStaysWhole) {
  const std::vector<std::u16string> titles = {u"Symbol", u"Razem"};
  // A line feed, a carriage return and the pair of them each force quotes on their own. The break
  // is kept as it was inside the quotes, and the CR LF outside them ends the row.
  const CellGrid rows = {{u"AB\nC", u"1"}, {u"cr\rhere", u"2"}, {u"both\r\n", u"3"}};
  EXPECT_EQ(csvExportBytes(titles, rows), kBom + "Symbol;Razem\r\n"
                                              "\"AB\nC\";1\r\n"
                                              "\"cr\rhere\";2\r\n"
                                              "\"both\r\n\";3\r\n");
}

TEST(CsvExportBytes, EmptyTableIsTheMarkAndTheTitles) {
  EXPECT_EQ(csvExportBytes({u"Opis", u"Wartość"}, {}), kBom + "Opis;Warto\xC5\x9B\xC4\x87\r\n");
}

// Separators stand between cells, so an empty last title or cell shows as a semicolon right before
// the line end.
TEST(CsvExportBytes, TaxTitlesEndInASeparator) {
  const std::vector<std::u16string> titles = {u"Rok", u"Łącznie", u""};
  EXPECT_EQ(csvExportBytes(titles, {{u"SUMA", u"5,00 zł", u""}}),
            kBom +
                "Rok;\xC5\x81\xC4\x85"
                "cznie;\r\nSUMA;5,00 z\xC5\x82;\r\n");
}

// The titles set the width of each line: a short row is filled up with empty cells, a fourth cell
// under three titles is dropped, and a row without cells becomes two bare separators.
TEST(CsvExportBytes, EveryLineHasAsManyCellsAsTitles) {
  const std::vector<std::u16string> titles = {u"A", u"B", u"C"};
  EXPECT_EQ(csvExportBytes(titles, {{u"1"}, {u"1", u"2", u"3", u"4"}, {}}),
            kBom + "A;B;C\r\n1;;\r\n1;2;3\r\n;;\r\n");
}

// The title a;b goes out bare, while a cell with that same text is quoted in the quoting test
// above.
TEST(CsvExportBytes, TitlesAreNeverQuotedAndLongCellsStayWhole) {
  const std::u16string longCell(3000, u'x');
  EXPECT_EQ(csvExportBytes({u"a;b"}, {{longCell}}),
            kBom + "a;b\r\n" + std::string(3000, 'x') + "\r\n");
}

TEST(CsvExportBytes, UnpairedSurrogateBecomesTheReplacementCharacter) {
  EXPECT_EQ(csvExportBytes({u"T"}, {{std::u16string(1, u'\xD800')}}),
            kBom + "T\r\n\xEF\xBF\xBD\r\n");
}

TEST(CsvLines, PieceByPieceGivesTheSameBytes) {
  const std::vector<std::u16string> titles = {u"Data", u"Typ"};
  const CellGrid rows = {{u"01.01.2024", u"a\"b"}, {u"—", u""}};
  // The line functions do not write the mark, so the caller has to start with it. Each row line is
  // given the title count, which it needs to reach the same width as in the whole export.
  std::string bytes(kUtf8ByteOrderMark);
  appendCsvTitleLine(bytes, titles);
  for (const auto& row : rows) appendCsvRowLine(bytes, row, titles.size());
  EXPECT_EQ(bytes, csvExportBytes(titles, rows));
  std::u16string text;
  for (const auto& row : rows) appendClipboardLine(text, row);
  EXPECT_EQ(text, clipboardText(rows));
}

}  // namespace

namespace {

std::vector<std::u16string> titlesOf(TableId table) {
  std::vector<std::u16string> titles;
  for (const ColumnSpec& column : tableColumns(table)) titles.emplace_back(column.title);
  return titles;
}

// Collects the cells through rowCells, so the expected grid does not depend on the snapshot code
// it is compared with.
CellGrid gridOf(const TableRows& rows) {
  CellGrid grid;
  for (std::size_t row = 0; row < rowCount(rows); ++row) grid.push_back(rowCells(rows, row));
  return grid;
}

// The gross is one above the net and the commission is -1, so the three agree: a net of 10 comes
// from 11 - 1.
ClosedPosition trade(std::int32_t day, const char16_t* symbol, double net) {
  ClosedPosition t;
  t.year = 2025;
  t.month = 3;
  t.day = day;
  t.symbol = symbol;
  t.type = u"BUY";
  t.grossPnl = net + 1;
  t.commission = -1;
  t.netPnl = net;
  return t;
}

// The export's copy of a table writes the texts the list shows, in its order,
// whatever the report becomes after the copy was taken.
TEST(TableSnapshot, WritesTheShownRowsOfTheCopy) {
  Report report;
  // The days are out of order and two of the symbols need quoting, so both the sorting and the
  // escaping must match.
  report.trades = {trade(3, u"A;B", 10), trade(1, u"CDR.PL", -5), trade(2, u"say \"x\"", 0)};
  const SortState sort{3, true};
  const TableRows shown = buildTradeRows(report, sort);
  const TableSnapshot snapshot = snapshotOfSortedTable(
      report, sortTable(report, TableId::Trades, sort), u"PLN", titlesOf(TableId::Trades));
  // Cleared only after the expected rows and the snapshot are taken; a snapshot that still read
  // its rows from the report would now have none to write.
  report.trades.clear();
  EXPECT_EQ(snapshotCsvBytes(snapshot, nullptr),
            csvExportBytes(titlesOf(TableId::Trades), gridOf(shown)));
}

TEST(TableSnapshot, AnExportThatIsToldToStopGivesNothing) {
  Report report;
  // Enough rows for the export to ask more than once on its way, which the stop at the second
  // question depends on.
  report.trades.assign(10000, trade(1, u"X", 1));
  const TableSnapshot snapshot = snapshotOfSortedTable(
      report, sortTable(report, TableId::Trades, kInitialTradeSort), u"PLN",
      titlesOf(TableId::Trades));
  std::vector<std::size_t> asked;
  const auto stopAfterTwo = [&](std::size_t done) {
    asked.push_back(done);
    return asked.size() < 2;
  };
  EXPECT_EQ(snapshotCsvBytes(snapshot, stopAfterTwo), std::nullopt);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_LT(asked[0], asked[1]);
  std::size_t last = 0;
  // The comma expression stores the count and then returns true. Returning the count itself would
  // turn a 0 into false, which means stop.
  EXPECT_TRUE(snapshotCsvBytes(snapshot, [&](std::size_t done) { return (last = done), true; }));
  EXPECT_EQ(last, 10000u);  // asked once more when all rows are written
}

// What a paste into a spreadsheet in Polish settings must read as a number,
// and what it must leave as text; the shown texts as the formatters write them.
TEST(SpreadsheetCopy, AmountsBecomePlainNumbersWithTheirComma) {
  // An amount loses its group spaces and its currency but keeps its comma, while a percentage
  // keeps its sign. Text that only resembles an amount stays as it is: a group of two digits, a
  // comma with no decimals after it, or words before the number.
  const struct {
    std::u16string shown;
    std::u16string pasted;
  } cases[] = {
      {formatMoney(-1234.5), u"-1234,50"},
      {formatMoney(1234567.891), u"1234567,89"},
      {moneyText(2526, u"EUR"), u"2526,00"},
      {moneyText(-4, u"USD"), u"-4,00"},
      {moneyText(5000, u""), u"5000,00"},  // an unknown currency: no unit to take off
      {formatPercent(0.0734), u"7,34%"},
      {formatPercent(-0.005), u"-0,50%"},
      {u"64,51", u"64,51"},
      {u"253", u"253"},
      {u"30.09.2024", u"30.09.2024"},
      {u"SAP.DE", u"SAP.DE"},
      {u"\u2014", u"\u2014"},
      {u"2024  (2 transakcji)", u"2024  (2 transakcji)"},
      {u"12\u00A034,00 z\u0142", u"12\u00A034,00 z\u0142"},  // no digit groups: not an amount
      {u"1\u00A0234, EUR", u"1\u00A0234, EUR"},
      {u"abc z\u0142", u"abc z\u0142"},
      {u"pozosta\u0142o: 10,00 z\u0142", u"pozosta\u0142o: 10,00 z\u0142"},
      {u"", u""},
      {u"%", u"%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spreadsheetCellText(c.shown), c.pasted) << wideToUtf8(c.shown);
  }
  std::u16string line;
  // The conversion is applied cell by cell: the symbol and the count pass unchanged, the amount
  // loses its unit, and the tabs and line feed are those of the clipboard text.
  appendSpreadsheetLine(line, {u"AAPL.US", formatMoney(-63.71), u"253"});
  EXPECT_EQ(line, u"AAPL.US\t-63,71\t253\n");
}

}  // namespace
