// The dividends-by-country table of "Podatek PL": its cells from a tax estimate worked out by hand.
#include "ui/tables/dividend_country_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/tax.h"
#include "ui/tables/table_builders.h"

namespace {

CashOperation cash(int year, std::u16string type, std::u16string symbol, double amount) {
  CashOperation c;
  c.year = year;
  c.month = 3;
  c.day = 10;
  c.type = std::move(type);
  c.symbol = std::move(symbol);
  c.amount = amount;
  return c;
}

YearSummary quietYear(int year) {
  YearSummary y;
  y.year = year;
  y.trades = 1;
  return y;
}

// 2023: a US dividend withheld at 15 % and a German one at 26.375 %; 2024: a
// US one withheld at 30 % and a Polish one at 19 %.
Report handWorkedReport() {
  Report report;
  report.valid = true;
  report.tax = computeTax(
      {quietYear(2023), quietYear(2024)},
      {cash(2023, u"DIVIDENT", u"AAPL.US", 1000), cash(2023, u"Withholding Tax", u"AAPL.US", -150),
       cash(2023, u"DIVIDENT", u"SAP.DE", 1000), cash(2023, u"Withholding Tax", u"SAP.DE", -263.75),
       cash(2024, u"DIVIDENT", u"KO.US", 200), cash(2024, u"Withholding Tax", u"KO.US", -60),
       cash(2024, u"DIVIDENT", u"PKN.PL", 300), cash(2024, u"Withholding Tax", u"PKN.PL", -57)});
  return report;
}

std::vector<std::vector<std::u16string>> cellsOf(const TableRows& rows) {
  std::vector<std::vector<std::u16string>> cells;
  for (std::size_t row = 0; row < rowCount(rows); ++row) {
    cells.emplace_back();
    for (std::size_t column = 0; column < rows.columnCount; ++column) {
      cells.back().emplace_back(cellText(rows, row, column));
    }
  }
  return cells;
}

const std::u16string kUsNote =
    u"USA: potrącono 30 % — przy złożonym formularzu W-8BEN stawka wynosi 15 %; nadwyżkę można "
    u"odzyskać w USA";
const std::u16string kAbove19Note = u"nadwyżka ponad 19 % nie jest odliczana w Polsce";

TEST(DividendCountryTable, ColumnsInTheirOrder) {
  std::vector<std::u16string> titles;
  for (const ColumnSpec& column : tableColumns(TableId::DividendCountries)) {
    titles.emplace_back(column.title);
  }
  EXPECT_EQ(titles, (std::vector<std::u16string>{u"Rok", u"Kraj", u"Dyw. brutto", u"Potrącono",
                                                 u"Stawka", u"Odliczono w PL", u"Dopłata",
                                                 u"Uwagi"}));
}

TEST(DividendCountryTable, FiguresWorkedOutByHand) {
  const TableRows rows = buildDividendCountryRows(handWorkedReport(), u"PLN");
  using Row = std::vector<std::u16string>;
  EXPECT_EQ(cellsOf(rows),
            (std::vector<Row>{
                {u"2023", u"USA", u"1\u00A0000,00 zł", u"150,00 zł", u"15 %", u"150,00 zł",
                 u"40,00 zł", u""},
                {u"2023", u"Niemcy", u"1\u00A0000,00 zł", u"263,75 zł", u"26,375 %", u"190,00 zł",
                 u"0,00 zł", kAbove19Note},
                {u"2024", u"USA", u"200,00 zł", u"60,00 zł", u"30 %", u"38,00 zł", u"0,00 zł",
                 kUsNote},
                {u"2024", u"Polska", u"300,00 zł", u"57,00 zł", u"19 %", u"57,00 zł", u"0,00 zł",
                 u""},
                {u"SUMA", u"", u"2\u00A0500,00 zł", u"530,75 zł", u"", u"435,00 zł", u"40,00 zł",
                 u""},
            }));
  EXPECT_EQ(rowKind(rows, 0), RowKind::Plain);
  EXPECT_EQ(rowKind(rows, 4), RowKind::Emphasis);
}

// The countries' top-ups add up to the tax table's "Dopłata dyw." total.
TEST(DividendCountryTable, TheTotalTopUpIsTheTaxTablesDividendTopUp) {
  const Report report = handWorkedReport();
  const TableRows countries = buildDividendCountryRows(report, u"PLN");
  const TableRows years = buildTaxRows(report, u"PLN");
  const std::size_t taxTotalRow = report.tax.years.size();
  ASSERT_EQ(cellText(years, taxTotalRow, 0), u"SUMA");
  EXPECT_EQ(cellText(countries, rowCount(countries) - 1, kCountryTopUpColumn),
            cellText(years, taxTotalRow, 7));
}

TEST(DividendCountryTable, AnotherCurrencyShowsNoFigureAndNoDividendsNoRow) {
  const TableRows foreign = buildDividendCountryRows(handWorkedReport(), u"EUR");
  ASSERT_EQ(rowCount(foreign), 5u);
  for (std::size_t column = kCountryGrossColumn; column <= kCountryTopUpColumn; ++column) {
    EXPECT_EQ(cellText(foreign, 1, column), u"\u2014") << column;
  }
  EXPECT_EQ(cellText(foreign, 1, kCountryNameColumn), u"Niemcy");
  EXPECT_EQ(cellText(foreign, 1, kCountryNoteColumn), u"");

  Report none;
  none.valid = true;
  EXPECT_EQ(rowCount(buildDividendCountryRows(none, u"PLN")), 0u);
}

TEST(DividendCountryTable, TheRateNeedsAGross) {
  CountryDividends withheldOnly;
  withheldOnly.withheld = 5;
  EXPECT_EQ(withholdingRateText(withheldOnly), u"\u2014");
  CountryDividends third;
  third.gross = 3;
  third.withheld = 1;
  third.rateWithheld = 1.0 / 3.0;
  EXPECT_EQ(withholdingRateText(third), u"33,333 %");
}

}  // namespace
