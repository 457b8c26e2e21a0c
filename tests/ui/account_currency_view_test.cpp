// An account in another or an unknown currency as the window shows it: money, tax note and chart; PLN reads as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_axis.h"
#include "chart/chart_layout.h"
#include "chart/chart_summary.h"
#include "chart/chart_texts.h"
#include "support/row_cells.h"
#include "text/home_currency.h"
#include "ui/decisions/portfolio_value.h"
#include "ui/tables/sorted_table.h"
#include "ui/decisions/status_text.h"
#include "ui/tables/table_builders.h"

// Money carries the account's code; there are no Polish tax figures but the note why, and the chart
// has no inflation benchmark.

namespace {

using Cells = std::vector<std::u16string>;

// The hand-written texts below are what these figures must read as.
Report smallReport() {
  Report r;
  r.valid = true;
  r.firstTradeYear = 2024, r.firstTradeMonth = 2, r.firstTradeDay = 1;
  r.lastTradeYear = 2024, r.lastTradeMonth = 9, r.lastTradeDay = 30;
  r.totalDeposits = 5000;
  r.netDeposited = 5000;
  r.closedPnl = 1200.5;
  r.totalProfit = 1200.5;
  // The year row says 2 trades while r.trades holds one, so the expected texts tell the sources
  // apart: the summary writes "2 transakcji", the status line "Transakcji: 1".
  r.years = {{2024, 2, 0, 0, 0, 1200.5}};
  r.symbols = {{u"SAP.DE", 2, 1210.5, -10, 0, 1200.5, 0, 1200.5}};
  r.trades = {{2024, 9, 30, u"SAP.DE", u"BUY", 1210.5, -10, 0, 1200.5}};
  r.cashOps = {{2024, 2, 1, u"Deposit", u"", 5000}};
  // The figures fit together: 1210.5 - 10 = 1200.5, and 19 per cent of that is 228.095, entered as
  // 228.1. The report thus always holds a tax, and whether it is shown depends on the currency
  // code alone.
  r.tax.years = {{2024, 1200.5, 0, 1200.5, 228.1, 0, 0, 0, 228.1}};
  r.tax.tradeTax = 228.1;
  r.tax.totalTax = 228.1;
  return r;
}

TEST(ForeignCurrencyView, SummaryMoneyInTheCodeAndNoTaxFigures) {
  const TableRows rows = buildSummaryRows(smallReport(), u"EUR");
  std::vector<Cells> cells;
  for (std::size_t r = 0; r < rowCount(rows); ++r) cells.push_back(rowCells(rows, r));
  // An assertion, because the checks below index up to row 20.
  ASSERT_EQ(cells.size(), 21u);  // the twenty fixed rows and one year: no row of text
  EXPECT_EQ(cells[4], (Cells{u"Łącznie wpłacono", u"5\u00A0000,00 EUR"}));
  EXPECT_EQ(cells[8], (Cells{u"P/L zamkniętych pozycji (net)", u"1\u00A0200,50 EUR"}));
  // The report does hold 228.1 here; the same row reads 228,10 zł when the code is PLN.
  EXPECT_EQ(cells[16], (Cells{u"Belka 19% (łącznie)", u"—"}));
  EXPECT_EQ(rowKind(rows, 16), RowKind::Plain);
  EXPECT_EQ(cells[17], (Cells{u"Dopłata podatku dyw. (łącznie)", u"—"}));
  EXPECT_EQ(cells[18], (Cells{u"Łącznie podatek należny", u"—"}));
  EXPECT_EQ(cells[19], (Cells{u"Roczne P/L (net)", u""}));
  EXPECT_EQ(cells[20], (Cells{u"2024  (2 transakcji)", u"1\u00A0200,50 EUR"}));
}

TEST(ForeignCurrencyView, APlnAccountIsShownAsBefore) {
  // The same 21 rows as for EUR: a foreign currency replaces figures with dashes but removes no
  // row, so row 16 is the same row in both.
  EXPECT_EQ(rowCount(buildSummaryRows(smallReport(), u"PLN")), 21u);
  EXPECT_EQ(rowCells(buildSummaryRows(smallReport(), u"PLN"), 16),
            (Cells{u"Belka 19% (łącznie)", u"228,10 zł"}));
  EXPECT_EQ(rowCells(buildTaxRows(smallReport(), u"PLN"), 0)[4], u"228,10 zł");
}

// An unknown currency (an empty code) is not PLN: amounts without a unit, and
// neither a tax estimate nor an inflation benchmark.
TEST(UnknownCurrencyView, AmountsWithoutUnitAndNoTax) {
  const Report r = smallReport();
  const TableRows summary = buildSummaryRows(r, u"");
  ASSERT_EQ(rowCount(summary), 21u);
  EXPECT_EQ(rowCells(summary, 4), (Cells{u"Łącznie wpłacono", u"5\u00A0000,00"}));
  EXPECT_EQ(rowCells(summary, 16), (Cells{u"Belka 19% (łącznie)", u"—"}));
  EXPECT_EQ(rowCells(summary, 20), (Cells{u"2024  (2 transakcji)", u"1\u00A0200,50"}));
  EXPECT_EQ(rowCells(buildTaxRows(r, u""), 0)[4], u"—");
  // A text without a unit must not keep the space that would stand before it, hence "-10,00" with
  // nothing after it.
  EXPECT_EQ(cellText(r, sortTable(r, TableId::Trades, kInitialTradeSort), 0, 4, u""), u"-10,00");
  Statement statement;
  statement.balance = 6200.5;
  statement.currency = u"";
  // The unrecognised name must not appear as a unit. The line below shows bare amounts and ends
  // with the same tax note as for a known foreign currency.
  statement.unrecognisedCurrency = u"Euro";
  EXPECT_EQ(statusText(r, statement),
            u"Transakcji: 1   |   Saldo: 6\u00A0200,50   |   Symboli: 1   |   XIRR: —   |   "
            u"Zysk netto: 1\u00A0200,50   |   Podatek: —   |   Szacunek podatku wymaga kwot w PLN "
            u"przeliczonych po kursach, które wskazują przepisy podatkowe.");
}

// Why there are no figures is said in the status line, not in a row.
TEST(ForeignCurrencyView, TaxTableDashesEveryYear) {
  const TableRows rows = buildTaxRows(smallReport(), u"USD");
  // The year keeps its row although it has no figures: the year itself, eight dashes and an empty
  // last cell.
  ASSERT_EQ(rowCount(rows), 1u);
  EXPECT_EQ(rowCells(rows, 0),
            (Cells{u"2024", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u"—", u""}));
  EXPECT_EQ(rowKind(rows, 0), RowKind::Plain);
}

TEST(ForeignCurrencyView, RecordTablesCarryTheCode) {
  const Report r = smallReport();
  // Each of the three tables has a single record, so row 0 is that record whatever the initial
  // sort is.
  const SortedTable symbols = sortTable(r, TableId::Symbols, kInitialSymbolSort);
  const SortedTable trades = sortTable(r, TableId::Trades, kInitialTradeSort);
  const SortedTable cash = sortTable(r, TableId::CashFlows, kInitialCashSort);
  EXPECT_EQ(cellText(r, symbols, 0, 7, u"EUR"), u"1\u00A0200,50 EUR");
  EXPECT_EQ(cellText(r, trades, 0, 4, u"EUR"), u"-10,00 EUR");
  EXPECT_EQ(cellText(r, cash, 0, 3, u"EUR"), u"5\u00A0000,00 EUR");
  // Without a currency argument the amount is in zł, so a caller showing another account has to
  // pass its code.
  EXPECT_EQ(cellText(r, cash, 0, 3), u"5\u00A0000,00 zł");
  EXPECT_EQ(cellText(r, trades, 0, 1, u"EUR"), u"SAP.DE");  // texts stay as they are
}

TEST(ForeignCurrencyView, StatusLineMoneyInTheCodeAndNoTax) {
  Statement statement;
  statement.balance = 6200.5;
  statement.currency = u"EUR";
  EXPECT_EQ(statusText(smallReport(), statement),
            u"Transakcji: 1   |   Saldo: 6\u00A0200,50 EUR   |   Symboli: 1   |   XIRR: —   |   "
            u"Zysk netto: 1\u00A0200,50 EUR   |   Podatek: —   |   Szacunek podatku wymaga kwot w "
            u"PLN przeliczonych po kursach, które wskazują przepisy podatkowe.");
  // Only the code changes on the same report and statement: the tax figure takes the place of the
  // dash, and the note at the end goes away.
  statement.currency = u"PLN";
  EXPECT_EQ(statusText(smallReport(), statement),
            u"Transakcji: 1   |   Saldo: 6\u00A0200,50 zł   |   Symboli: 1   |   XIRR: —   |   "
            u"Zysk netto: 1\u00A0200,50 zł   |   Podatek: 228,10 zł");
}

ChartView chartOf(std::u16string currency) {
  ChartView view;
  view.currency = std::move(currency);
  view.xirr = 0.1;
  view.avgCpi = 0.05;
  view.totalProfit = 1500;
  view.netContribution = 10000;
  view.cpiSource = u"wbudowana 2025";
  // The profit of 1500 lies far below the benchmark's 9000, so counting the benchmark or leaving
  // it out visibly changes the value axis and the information lines.
  view.points = {{2024, 1500, 1500, 10000, 9000}};
  return view;
}

TEST(ForeignCurrencyView, TheValueLabelNamesTheAccountsCurrency) {
  const struct {
    std::u16string currency;
    std::u16string label;
  } cases[] = {
      {u"PLN", u"&Wartość portfela [PLN]:"},
      {u"EUR", u"&Wartość portfela [EUR]:"},
      {u"", u"&Wartość portfela:"},  // unknown: no unit, as the amounts have none
  };
  for (const auto& c : cases) EXPECT_EQ(portfolioValueLabel(c.currency), c.label);
}

TEST(ForeignCurrencyView, OnlyMoneyTextsTakeTheCode) {
  // The function works on finished text: only a text with the unit zł changes, while a symbol or a
  // date comes back as it was. An empty code takes away the space before the unit as well.
  EXPECT_EQ(withCurrencyUnit(u"1\u00A0234,50 zł", u"EUR"), u"1\u00A0234,50 EUR");
  EXPECT_EQ(withCurrencyUnit(u"1\u00A0234,50 zł", u"PLN"), u"1\u00A0234,50 zł");
  EXPECT_EQ(withCurrencyUnit(u"1\u00A0234,50 zł", u""), u"1\u00A0234,50");
  EXPECT_EQ(withCurrencyUnit(u"ABC.US", u"EUR"), u"ABC.US");
  EXPECT_EQ(withCurrencyUnit(u"05.03.2024", u"EUR"), u"05.03.2024");
}

TEST(ForeignCurrencyChart, NoBenchmarkNoInflationFiguresAndMoneyInTheCode) {
  const ChartView eur = chartOf(u"EUR");
  EXPECT_FALSE(drawsInflationBenchmark(eur));
  // The view has an average inflation and a source for it, yet neither is written; the note stands
  // in their place.
  EXPECT_EQ(chartInfoLine1(eur), u"XIRR: 10.00%     Porównanie z inflacją tylko dla rachunku w PLN");
  EXPECT_EQ(chartInfoLine2(eur),
            u"Zysk łączny: 1\u00A0500,00 EUR     Wkład netto: 10\u00A0000,00 EUR");
  EXPECT_EQ(chartTitle(eur), u"Wyniki portfela QVM (EUR)");
  EXPECT_EQ(chartAxisLabel(50000, u"EUR"), u"50k EUR");
  // The benchmark's gain of 9000 no longer widens the value axis.
  EXPECT_EQ(chartValueRange(eur.points, false).hi, 1500 + 1500 * 0.13);
  // The upper end is the largest gain plus a margin of 13 per cent: 9000 + 1170 = 10170 with the
  // benchmark, 1500 + 195 = 1695 without it. The net contribution of 10000 is larger than both but
  // does not count.
  EXPECT_EQ(chartValueRange(eur.points, true).hi, 9000 + 9000 * 0.13);
}

TEST(ForeignCurrencyChart, APlnChartKeepsTheBenchmark) {
  const ChartView pln = chartOf(u"PLN");
  EXPECT_TRUE(drawsInflationBenchmark(pln));
  EXPECT_EQ(chartTitle(pln), kChartTitle);
  EXPECT_EQ(chartAxisLabel(50000), u"50k zł");
  // The shortfall is the benchmark's gain less the profit: 9000 - 1500 = 7500.
  EXPECT_NE(chartInfoLine2(pln).find(u"Poniżej inflacji: 7\u00A0500,00 zł"), std::u16string::npos);
}

TEST(UnknownCurrencyChart, NoBenchmarkAndNoUnit) {
  const ChartView unknown = chartOf(u"");
  EXPECT_FALSE(drawsInflationBenchmark(unknown));
  EXPECT_EQ(chartInfoLine1(unknown), u"XIRR: 10.00%     Porównanie z inflacją tylko dla rachunku w PLN");
  EXPECT_EQ(chartInfoLine2(unknown), u"Zysk łączny: 1\u00A0500,00     Wkład netto: 10\u00A0000,00");
  EXPECT_EQ(chartTitle(unknown), u"Wyniki portfela QVM");
  // Thousands are shortened to k and millions to M, with a decimal point. Without a code nothing
  // follows the letter, not even a space.
  EXPECT_EQ(chartAxisLabel(50000, u""), u"50k");
  EXPECT_EQ(chartAxisLabel(-1200000, u""), u"-1.2M");
}

TEST(ForeignCurrencyChart, TheLegendLeavesOutTheBenchmarkAndCloses) {
  const ChartRect client{0, 0, 800, 400};
  // The widths belong to the entries by index, the benchmark's 100 first. That is the width by
  // which, with the gaps, the others move when it is left out.
  const std::array<int, 4> widths{100, 90, 70, 60};
  const auto full = chartLegend(client, widths, 96, true);
  const auto without = chartLegend(client, widths, 96, false);
  // The benchmark's slot stays in the array with an empty text, so the other entries keep their
  // indices and a drawing loop can tell which one to leave out.
  EXPECT_TRUE(without[0].text.empty());  // the benchmark's entry
  EXPECT_EQ(without[1].text, full[1].text);
  // The other three move right by the benchmark's width and gaps.
  EXPECT_EQ(without[1].swatch.left, full[1].swatch.left + 100 + 24 + 6);
  // The entries run from right to left, so entry 3 is the leftmost, and the title has to end 8
  // before its swatch. As the legend moves right, the title gains that room.
  EXPECT_EQ(chartTitleRectBeside(client, without).right, without[3].swatch.left - 8);
}

TEST(FormattedRowSearch, TheFirstCellFromTheStartOnWithWrap) {
  TableRows rows = makeTableRows(2);
  for (const char16_t* symbol : {u"ABC.US", u"ŻYWIEC.PL", u"abd", u"SUMA"}) {
    beginRow(rows, RowKind::Plain);
    appendCell(rows, symbol);
    appendCell(rows, u"");
  }
  // The rows are built by hand, so their display order is set here too. With the identity order, a
  // position found by the search equals the row's number.
  rows.order = {0, 1, 2, 3};
  // The start row is itself searched and case is ignored: from 0 the text "ab" finds ABC.US, from
  // 1 it finds abd at 2. From 3 only SUMA is left, so the search needs the wrap to get back to 0.
  EXPECT_EQ(findRowByText(rows, u"ab", 0, false, false), 0u);
  EXPECT_EQ(findRowByText(rows, u"ab", 1, false, false), 2u);
  EXPECT_EQ(findRowByText(rows, u"ab", 3, false, true), 0u);
  EXPECT_FALSE(findRowByText(rows, u"ab", 3, false, false));
  // Ignoring case has to work for Polish letters as well: the small ż finds ŻYWIEC.PL.
  EXPECT_EQ(findRowByText(rows, u"ż", 0, false, false), 1u);
  EXPECT_FALSE(findRowByText(rows, u"ab", 0, true, false));  // whole: none is just "ab"
}

}  // namespace
