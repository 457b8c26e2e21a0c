// The account's currency from the closed-position sheet's account block, in both layouts of the block.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "statement/account_currency.h"
#include "statement/import.h"
#include "support/xlsx_builder.h"

namespace {

// Checks how the account currency is found: a table of cells goes straight to readAccountCurrency,
// while whole workbooks go through loadStatement to show which sheet supplies it. The
// parameterised cases share one test body that compares the returned code with the expected one.
// Together they fix the search order, a code below the label before one to its right, and the
// fallback to PLN when no code turns up.
Cell text(const std::u16string& value) { return Cell{value, 0, CellKind::Text}; }
Cell number(double value) { return Cell{u"", value, CellKind::Number}; }
Cell empty() { return Cell{}; }

// Supplies the suffix of each test's name, so case names must be unique and hold only letters,
// digits and underscores, or GoogleTest rejects them.
const auto caseName = [](const auto& testInfo) { return std::string(testInfo.param.name); };

struct CurrencyCase {
  const char* name;
  SheetTable table;
  std::u16string currency;
};

void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << c.name; }

class AccountCurrency : public ::testing::TestWithParam<CurrencyCase> {};

TEST_P(AccountCurrency, ReadsTheCodeByItsLabel) {
  EXPECT_EQ(readAccountCurrency(GetParam().table), GetParam().currency);
}

// Ten blank rows: a label below them is outside the account block.
SheetTable afterTenRows(SheetTable rows) {
  // Parentheses ask for ten rows without cells; the first row passed in then has index 10, the
  // eleventh.
  SheetTable table(10);
  table.insert(table.end(), rows.begin(), rows.end());
  return table;
}

// The cases treat a code as three ASCII letters after trimming and upper-casing: " eur" with a
// no-break space gives EUR, but "Euro" has four letters and "ZŁO" has one outside A to Z, so both
// fall back to PLN.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AccountCurrency,
    ::testing::Values(
        // Labels in one row, values in the next.
        CurrencyCase{"LabelOverValue",
                     {{text(u"Account"), text(u"Currency"), text(u"Date from")},
                      {text(u"51234567"), text(u"EUR"), number(43479)}},
                     u"EUR"},
        // Label and value side by side, the next label below (the sample export's block).
        CurrencyCase{"ValueRightOfLabel",
                     {{empty()},
                      {text(u"Account"), text(u"51234567")},
                      {text(u"Currency"), text(u"USD")},
                      {text(u"Sheet"), text(u"CLOSED POSITION HISTORY")}},
                     u"USD"},
        CurrencyCase{"ACodeBelowComesFirst",
                     {{text(u"Currency"), text(u"EUR")}, {text(u"USD")}},
                     u"USD"},
        CurrencyCase{"EmptyCellBelowValueRight",
                     {{text(u"Currency"), text(u"CHF")}, {empty(), text(u"x")}},
                     u"CHF"},
        CurrencyCase{"ShortRowBelowValueRight",
                     {{empty(), text(u"Currency"), text(u"EUR")}, {text(u"x")}},
                     u"EUR"},
        CurrencyCase{"LabelInTheLastRowValueRight", {{text(u"Currency"), text(u"EUR")}}, u"EUR"},
        CurrencyCase{"BlanksAndLowerCase", {{text(u"Currency"), text(u" eur\u00A0")}}, u"EUR"},
        CurrencyCase{"Pln", {{text(u"Currency")}, {text(u"PLN")}}, u"PLN"},
        CurrencyCase{"NoLabel", {{text(u"Account"), text(u"EUR")}, {text(u"EUR")}}, u"PLN"},
        CurrencyCase{"LabelWithoutValue", {{text(u"Currency")}, {empty()}}, u"PLN"},
        CurrencyCase{"LabelCaseDiffers", {{text(u"currency"), text(u"EUR")}}, u"PLN"},
        CurrencyCase{"NoCodeEitherWay",
                     {{text(u"Currency"), text(u"Euro")}, {text(u"Sheet")}},
                     u"PLN"},
        CurrencyCase{"NumberIsNoCode", {{text(u"Currency"), number(978)}}, u"PLN"},
        CurrencyCase{"LetterBeyondAscii", {{text(u"Currency"), text(u"ZŁO")}}, u"PLN"},
        CurrencyCase{"ALaterLabelWins",
                     {{text(u"Currency"), text(u"EUR")}, {text(u"Currency"), text(u"GBP")}},
                     u"GBP"},
        CurrencyCase{"OutsideTheFirstTenRows",
                     afterTenRows({{text(u"Currency"), text(u"EUR")}}),
                     u"PLN"}),
    caseName);

// Only the closed-position sheet's block is read.
TEST(AccountCurrencyImport, ComesFromTheClosedPositionSheet) {
  // The cell under the label is "Position", which is no code, so EUR has to come from the right.
  const TestSheet closed{"CLOSED POSITION HISTORY",
                         {{sharedCell("Currency"), sharedCell("EUR")},
                          {sharedCell("Position"), sharedCell("Close time")},
                          {numberCell(1), numberCell(45000)}}};
  // A different currency here, so that reading the wrong block would show up as USD.
  const TestSheet cash{"CASH OPERATION HISTORY",
                       {{sharedCell("Currency"), sharedCell("USD")},
                        {sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")},
                        {sharedCell("deposit"), numberCell(45000), numberCell(100)}}};
  const Statement both = loadStatement(buildWorkbook({closed, cash}));
  ASSERT_TRUE(both.ok);
  EXPECT_EQ(both.currency, u"EUR");
  // The cash sheet alone still imports, but its USD is ignored and the default stands.
  const Statement cashOnly = loadStatement(buildWorkbook({cash}));
  ASSERT_TRUE(cashOnly.ok);
  EXPECT_EQ(cashOnly.currency, u"PLN");
}

TEST(AccountCurrencyImport, AWorkbookThatCannotBeOpenedIsInPln) {
  // The currency is filled in even when the import fails: the failed statement holds PLN, not an
  // empty text.
  EXPECT_EQ(loadStatement(std::vector<std::uint8_t>{1, 2, 3}).currency, u"PLN");
}

}  // namespace
