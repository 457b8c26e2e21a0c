// The dividends by country as the table writes them, for figures worked out by hand.
#include "ui/tables/dividend_country_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/tax.h"
#include "support/expected_rows.h"

namespace {

// Builds one small report by hand and checks the table made from it cell by cell. cash makes the
// operations, reportOfMix has computeTax turn them into dividend figures, and
// buildDividendCountryRows writes these as text. The tests share that report, so row 0 is the USA
// in 2023 and row 2 the USA in 2024 wherever a row is read by number.
CashOperation cash(int year, std::u16string type, std::u16string symbol, double amount) {
  CashOperation c;
  c.year = year;
  c.month = 5;
  c.day = 15;
  c.type = std::move(type);
  c.symbol = std::move(symbol);
  c.amount = amount;
  return c;
}

// A US dividend withheld at 15 %, a German one at 26.375 %, a US one at 30 %,
// a Polish one at 19 %, and a share of another exchange with nothing withheld.
Report reportOfMix() {
  const std::vector<CashOperation> operations = {
      cash(2023, u"DIVIDENT", u"AAPL.US", 1000), cash(2023, u"Withholding Tax", u"AAPL.US", -150),
      cash(2023, u"DIVIDENT", u"SAP.DE", 1000),  cash(2023, u"Withholding Tax", u"SAP.DE", -263.75),
      cash(2024, u"DIVIDENT", u"KO.US", 200),    cash(2024, u"Withholding Tax", u"KO.US", -60),
      cash(2024, u"DIVIDENT", u"PKN.PL", 300),   cash(2024, u"Withholding Tax", u"PKN.PL", -57),
      cash(2024, u"DIVIDENT", u"7203.JP", 50),
  };
  Report report;
  report.valid = true;
  // The year figures carry zero amounts, so the tax in the report comes from the dividends.
  report.tax = computeTax({{2023, 1, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0}}, operations);
  return report;
}

const std::u16string kUsNote =
    u"USA: potr\u0105cono 30 % \u2014 przy z\u0142o\u017conym formularzu W-8BEN stawka wynosi "
    u"15 %; nadwy\u017ck\u0119 mo\u017cna odzyska\u0107 w USA";
const std::u16string kAbove19Note = u"nadwy\u017cka ponad 19 % nie jest odliczana w Polsce";
const std::u16string kDash = u"\u2014";

}  // namespace

TEST(DividendCountryRows, FiguresWorkedOutByHand) {
  // 19 % of the dividend is set against the tax withheld. For 1000 that is 190: 150 withheld
  // leaves 40 to pay, while of 263.75 only 190 counts and nothing is left. The US row at 30 %
  // takes the W-8BEN note instead of the one on the excess over 19 %.
  expectRows(
      buildDividendCountryRows(reportOfMix()),
      {
          {{u"2023", u"USA", u"1\u00A0000,00 z\u0142", u"150,00 z\u0142", u"15 %",
            u"150,00 z\u0142", u"40,00 z\u0142", u""},
           P},
          {{u"2023", u"Niemcy", u"1\u00A0000,00 z\u0142", u"263,75 z\u0142", u"26,38 %",
            u"190,00 z\u0142", kDash, kAbove19Note},
           L},
          {{u"2024", u"USA", u"200,00 z\u0142", u"60,00 z\u0142", u"30 %", u"38,00 z\u0142", kDash,
            kUsNote},
           L},
          {{u"2024", u"Polska", u"300,00 z\u0142", u"57,00 z\u0142", u"19 %", u"57,00 z\u0142",
            kDash, u""},
           P},
          {{u"2024", u"inny", u"50,00 z\u0142", kDash, u"0 %", kDash, u"9,50 z\u0142", u""}, P},
      });
}

TEST(DividendCountryRows, ForeignAccountShowsNoFigures) {
  const TableRows rows = buildDividendCountryRows(reportOfMix(), u"EUR");
  ASSERT_EQ(rowCount(rows), 5u);
  EXPECT_EQ(cellText(rows, 0, 1), u"USA");
  for (std::size_t column = 2; column < 7; ++column) EXPECT_EQ(cellText(rows, 0, column), kDash);
  // The W-8BEN note of this row goes with the figures, and its cell is left empty, not dashed.
  EXPECT_EQ(cellText(rows, 2, 7), u"");
}

TEST(DividendCountryRows, ConvertedTaxIsInZloty) {
  Report report = reportOfMix();
  // Once the amounts are converted, an account in EUR no longer hides the figures or the note.
  report.tax.converted = true;
  const TableRows rows = buildDividendCountryRows(report, u"EUR");
  EXPECT_EQ(cellText(rows, 0, 2), u"1\u00A0000,00 z\u0142");
  EXPECT_EQ(cellText(rows, 2, 7), kUsNote);
}

TEST(DividendCountryRows, OneTitlePerCell) {
  EXPECT_EQ(dividendCountryColumns().size(), buildDividendCountryRows(reportOfMix()).columnCount);
}
