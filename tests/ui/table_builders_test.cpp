// The rows of the five tables for a small hand-made report, and for an empty one.
#include "ui/tables/table_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/expected_rows.h"
#include "support/record_rows.h"
#include "ui/tables/sorted_table.h"
#include "ui/tables/table_columns.h"

namespace {

// Figures chosen by hand; the expected texts below are written out, not computed.
Report sampleReport() {
  Report r;
  r.valid = true;
  r.firstTradeYear = 2023, r.firstTradeMonth = 3, r.firstTradeDay = 5;
  r.lastTradeYear = 2024, r.lastTradeMonth = 11, r.lastTradeDay = 20;
  r.totalDeposits = 10000;
  r.totalWithdrawals = 2500;
  // The figures agree with each other: 10000 - 2500 gives 7500, and the yearly results of -500 and
  // 1734.5 add up to the closed 1234.5.
  r.netDeposited = 7500;
  r.closedPnl = 1234.5;
  // Too small to show but still negative: the text becomes "-0,00 zł", with its sign, while the
  // row stays plain.
  r.openPnl = -0.004;
  r.dividendsNet = 80.25;
  r.interestNet = 0;
  r.totalProfit = 1314.75;
  r.xirr = 0.0734;
  r.years = {{2023, 3, 0, 0, 0, -500}, {2024, 1, 0, 0, 0, 1734.5}};
  // Already in the report's order, by absolute total: 900, 107.5, 0.004. Gross, commission and
  // swap make the net, as in 100 - 2 - 0.5 = 97.5, and the dividend of 10 brings it to 107.5.
  r.symbols = {
      {u"xyz;1", 1, -890, -5, -5, -900, 0, -900},
      {u"ABC.US", 2, 100, -2, -0.5, 97.5, 10, 107.5},
      {u"Zeta", 0, 0, 0, 0, 0, 0.004, 0.004},
  };
  // Deliberately out of date order, with the undated trade in the middle, so the opening sort has
  // something to move. The two ABC.US trades add up to the symbol's row: 60 + 40 = 100 gross.
  r.trades = {
      {2024, 11, 20, u"ABC.US", u"BUY", 60, -1, 0, 59},
      {0, 0, 0, u"xyz;1", u"SELL", -890, -5, -5, -900},
      {2023, 3, 5, u"ABC.US", u"SELL", 40, -1, -0.5, 38.5},
  };
  r.cashOps = {
      {2023, 1, 2, u"Deposit", u"", 10000},
      {2024, 6, 30, u"Withdrawal", u"", -2500},
      {2024, 7, 1, u"DIVIDENT", u"ABC.US", 0.005},
  };
  // In 2024 a loss of 250 reduces 1734.5 to 1484.5, of which 19% is 282.06. On the dividends, 19%
  // of 100 less the 15 already withheld leaves 4, so the year comes to 286.06.
  r.tax.years = {
      {2023, -500, 0, 0, 0, 0, 0, 0, 0},
      {2024, 1734.5, 250, 1484.5, 282.06, 100, 15, 4, 286.06},
      {2025, 0.004, 0, 0, 0, -0.004, 0, 0, 0},
  };
  // Of the 500 lost in 2023, 250 was used in 2024 and 250 is left to carry.
  r.tax.openLosses = {{2023, 500, 250}};
  r.tax.tradeTax = 282.06;
  // Does not match the 4 of the year 2024 on purpose: a total that rounds to zero shows a dash in
  // the summary but "0,00 zł" in the tax table.
  r.tax.dividendTax = 0.004;
  r.tax.totalTax = 286.06;
  return r;
}

TEST(SummaryRows, SampleReport) {
  // Twenty fixed rows followed by one for each year. The tax rows are losses although their
  // amounts are positive, because a tax reduces the result; the dividend tax of 0.004 gives a dash
  // and a plain row.
  expectRows(buildSummaryRows(sampleReport()),
             {
                 {{u"Daty", u""}, E},
                 {{u"Pierwsza transakcja", u"05.03.2023"}, P},
                 {{u"Ostatnia transakcja", u"20.11.2024"}, P},
                 {{u"Przepływy gotówki", u""}, E},
                 {{u"Łącznie wpłacono", u"10\u00A0000,00 zł"}, G},
                 {{u"Łącznie wypłacono", u"2\u00A0500,00 zł"}, G},
                 {{u"Netto zainwestowano", u"7\u00A0500,00 zł"}, G},
                 {{u"Wyniki", u""}, E},
                 {{u"P/L zamkniętych pozycji (net)", u"1\u00A0234,50 zł"}, G},
                 {{u"P/L otwartych pozycji (szac.)", u"-0,00 zł"}, P},
                 {{u"Dywidendy (net)", u"80,25 zł"}, G},
                 {{u"Odsetki od środków (net)", u"0,00 zł"}, P},
                 {{u"Łączny zysk", u"1\u00A0314,75 zł"}, G},
                 {{u"Stopy zwrotu", u""}, E},
                 {{u"XIRR (annualizowana stopa zwrotu)", u"+7.34%"}, G},
                 {{u"Szacunek podatkowy", u""}, E},
                 {{u"Belka 19% (łącznie)", u"282,06 zł"}, L},
                 {{u"Dopłata podatku dyw. (łącznie)", u"—"}, P},
                 {{u"Łącznie podatek należny", u"286,06 zł"}, L},
                 {{u"Roczne P/L (net)", u""}, E},
                 {{u"2023  (3 transakcji)", u"-500,00 zł"}, L},
                 {{u"2024  (1 transakcji)", u"1\u00A0734,50 zł"}, G},
             });
}

TEST(SummaryRows, EmptyReportKeepsTheTwentyFixedRows) {
  Report r;
  r.valid = true;
  // An empty report shows two kinds of nothing: sums of money read "0,00 zł", while dates, the
  // return and the taxes read as a dash. The heading of the yearly results stays even with no year
  // under it.
  expectRows(buildSummaryRows(r),
             {
                 {{u"Daty", u""}, E},
                 {{u"Pierwsza transakcja", u"—"}, P},
                 {{u"Ostatnia transakcja", u"—"}, P},
                 {{u"Przepływy gotówki", u""}, E},
                 {{u"Łącznie wpłacono", u"0,00 zł"}, P},
                 {{u"Łącznie wypłacono", u"0,00 zł"}, P},
                 {{u"Netto zainwestowano", u"0,00 zł"}, P},
                 {{u"Wyniki", u""}, E},
                 {{u"P/L zamkniętych pozycji (net)", u"0,00 zł"}, P},
                 {{u"P/L otwartych pozycji (szac.)", u"0,00 zł"}, P},
                 {{u"Dywidendy (net)", u"0,00 zł"}, P},
                 {{u"Odsetki od środków (net)", u"0,00 zł"}, P},
                 {{u"Łączny zysk", u"0,00 zł"}, P},
                 {{u"Stopy zwrotu", u""}, E},
                 {{u"XIRR (annualizowana stopa zwrotu)", u"—"}, P},
                 {{u"Szacunek podatkowy", u""}, E},
                 {{u"Belka 19% (łącznie)", u"—"}, P},
                 {{u"Dopłata podatku dyw. (łącznie)", u"—"}, P},
                 {{u"Łącznie podatek należny", u"—"}, P},
                 {{u"Roczne P/L (net)", u""}, E},
             });
}

TEST(SummaryRows, SmallXirrIsPlainAndNegativeXirrIsALoss) {
  Report r;
  r.xirr = 0.004;
  // Row 14, counted from 0, is the XIRR line; it is found by position, so a row added above it
  // would break this test.
  EXPECT_EQ(cellText(buildSummaryRows(r), 14, 1), u"+0.40%");
  // Plain despite the plus sign: as a fraction 0.004 is within the tolerance of 0.005, while the
  // shown 0.40 would not be.
  EXPECT_EQ(rowKind(buildSummaryRows(r), 14), P);
  r.xirr = -0.12;
  EXPECT_EQ(cellText(buildSummaryRows(r), 14, 1), u"-12.00%");
  EXPECT_EQ(rowKind(buildSummaryRows(r), 14), L);
}

TEST(SymbolRows, SampleReportInTheOpeningOrder) {
  // The kind comes from the last column, the total. Zeta stays plain because its 0.004 is too
  // small to count as a gain.
  expectRows(buildSymbolRows(sampleReport(), kInitialSymbolSort),
             {
                 {{u"xyz;1", u"1", u"-890,00 zł", u"-5,00 zł", u"-5,00 zł", u"-900,00 zł",
                   u"0,00 zł", u"-900,00 zł"},
                  L},
                 {{u"ABC.US", u"2", u"100,00 zł", u"-2,00 zł", u"-0,50 zł", u"97,50 zł",
                   u"10,00 zł", u"107,50 zł"},
                  G},
                 {{u"Zeta", u"0", u"0,00 zł", u"0,00 zł", u"0,00 zł", u"0,00 zł", u"0,00 zł",
                   u"0,00 zł"},
                  P},
             });
}

TEST(SymbolRows, KindFollowsTheTotalWithHalfAGroszTolerance) {
  Report r;
  r.symbols = {{u"A", 1, 0, 0, 0, 0, 0, 0.004}, {u"B", 1, 0, 0, 0, 0, 0, -0.006},
               {u"C", 1, 0, 0, 0, 0, 0, 0.006}, {u"D", 1, 0, 0, 0, 0, 0, -0.005}};
  // Sorting by name keeps A to D in list order, so row numbers match the records. The boundary
  // itself, -0.005 in D, still counts as zero, while -0.006 in B is a loss.
  const TableRows rows = buildSymbolRows(r, {0, true});
  EXPECT_EQ(rowKind(rows, 0), P);
  EXPECT_EQ(rowKind(rows, 1), L);
  EXPECT_EQ(rowKind(rows, 2), G);
  EXPECT_EQ(rowKind(rows, 3), P);
}

TEST(TradeRows, SampleReportNewestFirstAndUndatedLast) {
  // The undated trade shows a dash and comes last, because its zero date is the smallest and the
  // order is descending.
  expectRows(buildTradeRows(sampleReport(), kInitialTradeSort),
             {
                 {{u"20.11.2024", u"ABC.US", u"BUY", u"60,00 zł", u"-1,00 zł", u"0,00 zł",
                   u"59,00 zł"},
                  G},
                 {{u"05.03.2023", u"ABC.US", u"SELL", u"40,00 zł", u"-1,00 zł", u"-0,50 zł",
                   u"38,50 zł"},
                  G},
                 {{u"—", u"xyz;1", u"SELL", u"-890,00 zł", u"-5,00 zł", u"-5,00 zł",
                   u"-900,00 zł"},
                  L},
             });
}

TEST(CashRows, SampleReportNewestFirst) {
  // Text and kind can disagree: 0.005 is rounded up to "0,01 zł" for display, but the unrounded
  // value is still within the tolerance, so the row is plain.
  expectRows(buildCashRows(sampleReport(), kInitialCashSort),
             {
                 {{u"01.07.2024", u"DIVIDENT", u"ABC.US", u"0,01 zł"}, P},
                 {{u"30.06.2024", u"Withdrawal", u"", u"-2\u00A0500,00 zł"}, L},
                 {{u"02.01.2023", u"Deposit", u"", u"10\u00A0000,00 zł"}, G},
             });
}

TEST(TaxRows, SampleReportWithTotalsAndCarriedLoss) {
  // Year rows put a dash for an amount near zero, while the total row leaves the columns it does
  // not sum blank. The carried loss is stored as a positive 500 and shown with a minus. The tenth
  // cell is empty throughout, for the column of zero width.
  expectRows(buildTaxRows(sampleReport()),
             {
                 {{u"2023", u"-500,00 zł", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u""}, L},
                 {{u"2024", u"1\u00A0734,50 zł", u"250,00 zł", u"1\u00A0484,50 zł",
                   u"282,06 zł", u"100,00 zł", u"15,00 zł", u"4,00 zł", u"286,06 zł", u""},
                  G},
                 // Every value within half a grosz: dashes throughout.
                 {{u"2025", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u""}, P},
                 // The totals are money even when they round to zero.
                 {{u"SUMA", u"", u"", u"", u"282,06 zł", u"", u"", u"0,00 zł", u"286,06 zł", u""},
                  E},
                 {{u"Straty do przeniesienia:", u"", u"", u"", u"", u"", u"", u"", u"", u""}, E},
                 {{u"2023", u"-500,00 zł", u"pozostało: 250,00 zł", u"", u"", u"", u"", u"",
                   u"max 50%/rok przez 5 lat", u""},
                  G},
             });
}

TEST(TaxRows, NoYearsGivesNoTotalRow) {
  Report r;
  // With neither years nor losses there is not even a total row.
  EXPECT_EQ(rowCount(buildTaxRows(r)), 0u);
  r.tax.openLosses = {{2020, 100, 100}};
  const TableRows rows = buildTaxRows(r);
  // A heading and one loss: the losses appear without years, and still no total row is added above
  // them.
  ASSERT_EQ(rowCount(rows), 2u);
  EXPECT_EQ(cellText(rows, 0, 0), u"Straty do przeniesienia:");
  EXPECT_EQ(cellText(rows, 1, 1), u"-100,00 zł");
}

TEST(TableRows, EmptyReportGivesEmptySortedTables) {
  const Report r;
  EXPECT_EQ(rowCount(buildSymbolRows(r, kInitialSymbolSort)), 0u);
  EXPECT_EQ(rowCount(buildTradeRows(r, kInitialTradeSort)), 0u);
  EXPECT_EQ(rowCount(buildCashRows(r, kInitialCashSort)), 0u);
}

TEST(TableRows, EveryRowHasOneCellPerColumn) {
  const Report r = sampleReport();
  const struct {
    TableId table;
    TableRows rows;
  } cases[] = {
      {TableId::Summary, buildSummaryRows(r)},
      {TableId::Symbols, buildSymbolRows(r, kInitialSymbolSort)},
      {TableId::Trades, buildTradeRows(r, kInitialTradeSort)},
      {TableId::CashFlows, buildCashRows(r, kInitialCashSort)},
      {TableId::Tax, buildTaxRows(r)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rows.columnCount, tableColumns(c.table).size());
    // cellEnds has one entry per cell, so a row built with a cell too few or too many makes the
    // two sides differ.
    EXPECT_EQ(c.rows.cellEnds.size(), storedRowCount(c.rows) * c.rows.columnCount);
  }
}

TEST(TableRows, CellsOutsideTheTableAreEmpty) {
  const TableRows rows = buildTradeRows(sampleReport(), kInitialTradeSort);
  // The trade table here has rows 0 to 2 and columns 0 to 6, so 3 and 7 are the first positions
  // outside it.
  EXPECT_EQ(cellText(rows, 3, 0), u"");
  EXPECT_EQ(cellText(rows, 0, 7), u"");
  EXPECT_EQ(rowKind(rows, 3), P);
}

TEST(TableRows, LongCellsAreKeptWhole) {
  Report r;
  // A long text of non-ASCII letters shows both a cut at some fixed length and a damaged
  // character.
  const std::u16string longSymbol(5000, u'\u0104');
  r.trades = {{2024, 1, 1, longSymbol, u"BUY", 1, 0, 0, 1}};
  EXPECT_EQ(cellText(buildTradeRows(r, kInitialTradeSort), 0, 1), longSymbol);
}

// The owner-data lists are served cell by cell from a SortedTable; what they
// show must be exactly the formatted table.
TEST(SortedTable, ServesTheFormattedTableCellByCell) {
  const Report r = sampleReport();
  // Columns 7 and 9 are included for the shorter tables: 7 exists only for symbols and 9 for none
  // of the three. Both ways of building must then fall back to the same order.
  const SortState sorts[] = {{0, true}, {0, false}, {1, true}, {3, false}, {7, false}, {9, true}};
  for (const SortState sort : sorts) {
    SCOPED_TRACE("column " + std::to_string(sort.column));
    const struct {
      TableId table;
      TableRows expected;
    } cases[] = {
        {TableId::Symbols, buildSymbolRows(r, sort)},
        {TableId::Trades, buildTradeRows(r, sort)},
        {TableId::CashFlows, buildCashRows(r, sort)},
    };
    for (const auto& c : cases) {
      const SortedTable table = sortTable(r, c.table, sort);
      // Stops the test on a mismatch, so the loop below never asks the expected table for rows it
      // does not have.
      ASSERT_EQ(rowCount(table), rowCount(c.expected));
      for (std::size_t row = 0; row < rowCount(table); ++row) {
        EXPECT_EQ(rowKind(r, table, row), rowKind(c.expected, row));
        // The <= is intended: it also reads one column past the end, where both sides must give an
        // empty text.
        for (std::size_t column = 0; column <= c.expected.columnCount; ++column) {
          EXPECT_EQ(cellText(r, table, row, column), cellText(c.expected, row, column));
        }
      }
    }
  }
}

TEST(SortedTable, ColumnClickChangesTheShownOrder) {
  const Report r = sampleReport();
  // In code unit order capitals come first, so Zeta precedes the lowercase xyz;1.
  const SortedTable symbols = sortTable(r, TableId::Symbols, {0, true});
  EXPECT_EQ(cellText(r, symbols, 0, 0), u"ABC.US");
  EXPECT_EQ(cellText(r, symbols, 1, 0), u"Zeta");
  EXPECT_EQ(cellText(r, symbols, 2, 0), u"xyz;1");
  EXPECT_EQ(rowKind(r, symbols, 2), L);
  // Net ascending brings the -900 trade to the top; amount descending on the next line brings up
  // the deposit of 10000.
  EXPECT_EQ(cellText(r, sortTable(r, TableId::Trades, {6, true}), 0, 6), u"-900,00 zł");
  EXPECT_EQ(cellText(r, sortTable(r, TableId::CashFlows, {3, false}), 0, 1), u"Deposit");
}

TEST(SortedTable, OutsideTheTableOrAStaleOrderGivesNothing) {
  const Report r = sampleReport();
  // The sorted table holds an order, not the texts, so the same report has to be passed again with
  // each read.
  const SortedTable trades = sortTable(r, TableId::Trades, kInitialTradeSort);
  EXPECT_EQ(cellText(r, trades, 3, 0), u"");
  EXPECT_EQ(cellText(r, trades, 0, 7), u"");
  EXPECT_EQ(rowKind(r, trades, 3), P);
  // An order kept from a bigger report must not read past the new one.
  Report smaller;
  // Newest first, the kept order is records 0, 2, 1. Its row 1 points to record 2, which a report
  // with one trade does not have, so the read must yield an empty text and a plain row.
  smaller.trades = {r.trades[0]};
  EXPECT_EQ(cellText(smaller, trades, 1, 0), u"");
  EXPECT_EQ(rowKind(smaller, trades, 1), P);
  // Summary and tax rows have a fixed order and are not served this way, so asking for them gives
  // no rows at all.
  EXPECT_EQ(rowCount(sortTable(r, TableId::Summary, {0, true})), 0u);
  EXPECT_EQ(rowCount(sortTable(r, TableId::Tax, {0, true})), 0u);
}

TEST(RowKindRule, HalfAGroszEitherSideIsPlainAndUnknownStoredValuesArePlain) {
  const struct {
    double value;
    // The limit of 0.005 is itself plain in both directions; only a value beyond it counts. NaN is
    // neither above nor below a limit and so is plain, while the infinities keep their sign.
    RowKind kind;
  } signs[] = {{0.0051, G}, {0.005, P}, {-0.005, P}, {-0.0051, L}, {0, P},
               {std::nan(""), P}, {HUGE_VAL, G}, {-HUGE_VAL, L}};
  for (const auto& c : signs) EXPECT_EQ(rowKindOf(c.value), c.kind) << c.value;
  // Pins the stored numbers 0 to 3 to their kinds, so reordering the kinds would fail here. Larger
  // values, up to the highest a 64-bit number can hold, fall back to plain.
  EXPECT_EQ(rowKindFromValue(0), P);
  EXPECT_EQ(rowKindFromValue(1), E);
  EXPECT_EQ(rowKindFromValue(2), G);
  EXPECT_EQ(rowKindFromValue(3), L);
  EXPECT_EQ(rowKindFromValue(4), P);
  EXPECT_EQ(rowKindFromValue(~std::uint64_t{0}), P);
}

TEST(TableColumns, TitlesWidthsAndAlignment) {
  const auto trades = tableColumns(TableId::Trades);
  ASSERT_EQ(trades.size(), 7u);
  EXPECT_EQ(trades[0].title, u"Data zamknięcia");
  EXPECT_EQ(trades[0].width, 100);
  EXPECT_EQ(trades[0].align, ColumnAlign::Left);
  EXPECT_EQ(trades[6].title, u"Net P/L");
  EXPECT_EQ(trades[6].align, ColumnAlign::Right);

  const auto tax = tableColumns(TableId::Tax);
  // The tenth column has neither title nor width, yet it counts, which is why each tax row ends
  // with an empty cell.
  ASSERT_EQ(tax.size(), 10u);
  EXPECT_EQ(tax[8].title, u"Łącznie");
  EXPECT_EQ(tax[9].title, u"");
  EXPECT_EQ(tax[9].width, 0);

  EXPECT_EQ(tableColumns(TableId::Summary).size(), 2u);
  EXPECT_EQ(tableColumns(TableId::Summary)[1].title, u"Wartość");
  EXPECT_EQ(tableColumns(TableId::Symbols).size(), 8u);
  EXPECT_EQ(tableColumns(TableId::Symbols)[7].width, 95);
  EXPECT_EQ(tableColumns(TableId::CashFlows).size(), 4u);
  EXPECT_EQ(tableColumns(TableId::CashFlows)[1].width, 150);
}

}  // namespace
