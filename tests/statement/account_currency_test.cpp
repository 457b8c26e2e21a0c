// The account's currency from the history sheets' account blocks: a code in either layout, or unknown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "statement/account_currency.h"
#include "statement/import.h"
#include "support/statement_readings.h"
#include "support/xlsx_builder.h"

namespace {

using TestRow = std::vector<TestCell>;

Cell text(const std::u16string& value) { return Cell{value, 0, CellKind::Text}; }
// Leaves the cell's text empty, which matters below: such a number by the label counts as no
// value.
Cell number(double value) { return Cell{u"", value, CellKind::Number}; }
Cell empty() { return Cell{}; }

// The test framework builds test names from this, so names must be unique within a suite and hold
// letters and digits alone.
const auto caseName = [](const auto& testInfo) { return std::string(testInfo.param.name); };

// One sheet and what must be read from it. A code that was read leaves unrecognised empty; text
// that is no code leaves the currency empty and is quoted in unrecognised.
struct CurrencyCase {
  const char* name;
  SheetTable table;
  std::u16string currency;
  std::u16string unrecognised = u"";
};

// Found by the test framework through the argument's type; without it a failure would print the
// bytes of the struct.
void PrintTo(const CurrencyCase& c, std::ostream* out) { *out << c.name; }

class CurrencyBlock : public ::testing::TestWithParam<CurrencyCase> {};

// Both fields are checked together, so a code read correctly with a warning left beside it still
// fails.
TEST_P(CurrencyBlock, ReadsTheCodeByItsLabel) {
  const AccountCurrency read = readAccountCurrency(GetParam().table);
  EXPECT_EQ(read.code, GetParam().currency);
  EXPECT_EQ(read.unrecognised, GetParam().unrecognised);
}

// Ten blank rows: a label below them is outside the account block.
SheetTable afterTenRows(SheetTable rows) {
  // The table starts with ten rows without cells, so the first given row becomes the eleventh.
  SheetTable table(10);
  table.insert(table.end(), rows.begin(), rows.end());
  return table;
}

// The cell below the label is tried first and the one to its right second: EUR at the right with
// USD below gives USD, but with an empty cell below the right one counts. No value at all gives
// PLN, while text that is no code gives no currency and is quoted. If the right-hand cell is
// itself a label, such as "Date from", the text below is quoted instead. A later label replaces an
// earlier result, even a code by a word.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CurrencyBlock,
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
        // Neither cell a code: the warning quotes the value, not the next label.
        CurrencyCase{"NoCodeSideBySide",
                     {{text(u"Currency"), text(u"Euro")}, {text(u"Sheet")}},
                     u"", u"Euro"},
        CurrencyCase{"NoCodeLabelOverValue",
                     {{text(u"Account"), text(u"Currency"), text(u"Date from")},
                      {text(u"51234567"), text(u" Euro "), number(43479)}},
                     u"", u"Euro"},
        CurrencyCase{"NoCodeOnlyBelow", {{text(u"Currency")}, {text(u"Typ")}}, u"", u"Typ"},
        CurrencyCase{"NumberWithoutTextIsNothing", {{text(u"Currency"), number(978)}}, u"PLN"},
        CurrencyCase{"LetterBeyondAscii", {{text(u"Currency"), text(u"ZŁO")}}, u"", u"ZŁO"},
        CurrencyCase{"ALaterLabelWins",
                     {{text(u"Currency"), text(u"EUR")}, {text(u"Currency"), text(u"GBP")}},
                     u"GBP"},
        CurrencyCase{"ALaterLabelWithoutCodeWins",
                     {{text(u"Currency"), text(u"EUR")}, {text(u"Currency"), text(u"Euro")}},
                     u"", u"Euro"},
        CurrencyCase{"OutsideTheFirstTenRows",
                     afterTenRows({{text(u"Currency"), text(u"EUR")}}),
                     u"PLN"}),
    caseName);

// A value by the label is the account's currency only when it is an ISO 4217
// code; any other text leaves the currency unknown, never read as PLN.
struct ValueCase {
  const char* name;
  std::vector<TestRow> block;  // the rows above the header row
  std::u16string currency;
  std::u16string unrecognised;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

class AccountCurrencyValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AccountCurrencyValue, IsACodeOrUnknown) {
  // Copied because the parameter is constant; a header and one position are added, so the sheet is
  // read as a real history.
  std::vector<TestRow> rows = GetParam().block;
  rows.push_back({sharedCell("Position"), sharedCell("Close time")});
  rows.push_back({numberCell(1), numberCell(45000)});
  const std::vector<std::uint8_t> workbook = buildWorkbook({{"CLOSED POSITION HISTORY", rows}});
  // The import can read a sheet in two ways, and both must find the same currency.
  for (const ImportOptions& options : {ImportOptions{}, fromWholeTables()}) {
    const Statement statement = loadStatement(workbook, options);
    ASSERT_TRUE(isLoaded(statement));
    EXPECT_EQ(statement.currency, GetParam().currency);
    EXPECT_EQ(statement.unrecognisedCurrency, GetParam().unrecognised);
  }
}

// Long enough to show that the quoted text is kept whole and not cut.
const std::string kLongText(300, 'E');

// Three letters are not enough: ABC is no code, and XTS, which ISO 4217 keeps for testing, is
// refused too. Blanks and line ends around a value are dropped, so "EUR\n" is EUR, but "EUR." is
// not repaired. A number cell in a workbook does have text, so 978 is quoted here, unlike the bare
// number in the cases above.
INSTANTIATE_TEST_SUITE_P(
    Values, AccountCurrencyValue,
    ::testing::Values(
        ValueCase{"Word", {{sharedCell("Currency"), sharedCell("Euro")}}, u"", u"Euro"},
        ValueCase{"LineEndAfterCode", {{sharedCell("Currency"), sharedCell("EUR\n")}}, u"EUR", u""},
        ValueCase{"BlanksAroundWord", {{sharedCell("Currency"), sharedCell("\t Euro \r\n")}}, u"", u"Euro"},
        ValueCase{"CodeWithPoint", {{sharedCell("Currency"), sharedCell("EUR.")}}, u"", u"EUR."},
        ValueCase{"Sign", {{sharedCell("Currency"), sharedCell("US$")}}, u"", u"US$"},
        ValueCase{"DigitsAsText", {{sharedCell("Currency"), sharedCell("123")}}, u"", u"123"},
        ValueCase{"NumberCell", {{sharedCell("Currency"), numberCell(978)}}, u"", u"978"},
        ValueCase{"ThreeLettersNoCode", {{sharedCell("Currency"), sharedCell("ABC")}}, u"", u"ABC"},
        ValueCase{"TestingCode", {{sharedCell("Currency"), sharedCell("XTS")}}, u"", u"XTS"},
        ValueCase{"LongText",
                  {{sharedCell("Currency"), sharedCell(kLongText)}},
                  u"",
                  std::u16string(kLongText.begin(), kLongText.end())},
        ValueCase{"LowerCaseCode", {{sharedCell("Currency"), sharedCell("chf")}}, u"CHF", u""},
        // A label under "Currency" is no code: the value to its right is.
        ValueCase{"LabelBelowCodeRight",
                  {{sharedCell("Currency"), sharedCell("EUR")}, {sharedCell("Typ"), sharedCell("x")}},
                  u"EUR",
                  u""},
        ValueCase{"CodeBelowWordRight",
                  {{sharedCell("Currency"), sharedCell("Euro")}, {sharedCell("usd")}},
                  u"USD",
                  u""},
        ValueCase{"NothingByTheLabel", {{sharedCell("Currency")}, {}}, u"PLN", u""},
        ValueCase{"Pln", {{sharedCell("Currency"), sharedCell("PLN")}}, u"PLN", u""}),
    caseName);

// The closed-position sheet's block names the currency; only when it has no
// "Currency" label does the cash sheet's block.
TEST(AccountCurrencyImport, ComesFromTheClosedPositionSheet) {
  // The two sheets name different currencies, so the result shows which one was used.
  const TestSheet closed{"CLOSED POSITION HISTORY",
                         {{sharedCell("Currency"), sharedCell("EUR")},
                          {sharedCell("Position"), sharedCell("Close time")},
                          {numberCell(1), numberCell(45000)}}};
  const TestSheet cash{"CASH OPERATION HISTORY",
                       {{sharedCell("Currency"), sharedCell("USD")},
                        {sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")},
                        {sharedCell("deposit"), numberCell(45000), numberCell(100)}}};
  const Statement both = loadStatement(buildWorkbook({closed, cash}));
  ASSERT_TRUE(isLoaded(both));
  EXPECT_EQ(both.currency, u"EUR");
  // Without the closed-position sheet the cash sheet's currency counts, which also proves that its
  // USD above was readable and was passed over.
  const Statement cashOnly = loadStatement(buildWorkbook({cash}));
  ASSERT_TRUE(isLoaded(cashOnly));
  EXPECT_EQ(cashOnly.currency, u"USD");
}

TEST(AccountCurrencyImport, TheCashSheetNamesItWhenTheClosedSheetHasNoLabel) {
  // Takes the block by value, because the header and one position are appended to it.
  const auto closedWith = [](std::vector<TestRow> block) {
    block.push_back({sharedCell("Position"), sharedCell("Close time")});
    block.push_back({numberCell(1), numberCell(45000)});
    return TestSheet{"CLOSED POSITION HISTORY", block};
  };
  // Takes a single row, as the cash sheet needs no more than its label and value here.
  const auto cashWith = [](TestRow block) {
    return TestSheet{"CASH OPERATION HISTORY",
                     {block,
                      {sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")},
                      {sharedCell("deposit"), numberCell(45000), numberCell(100)}}};
  };
  struct Case {
    const char* name;
    TestSheet closed;
    TestSheet cash;
    std::u16string currency;
    std::u16string unrecognised;
  };
  // What decides is the label, not the code: a closed sheet with "Euro" by its label leaves the
  // currency unknown although the cash sheet says EUR, and one with PLN is not overruled either. A
  // closed sheet that has just an "Account" label passes the question on, and without a label on
  // either sheet the result is PLN.
  const Case cases[] = {
      {"NoLabelOnTheClosedSheet", closedWith({{sharedCell("Account"), sharedCell("1")}}),
       cashWith({sharedCell("Currency"), sharedCell("EUR")}), u"EUR", u""},
      {"NoLabelOnEither", closedWith({}), cashWith({sharedCell("Account")}), u"PLN", u""},
      {"WordOnTheCashSheet", closedWith({}), cashWith({sharedCell("Currency"), sharedCell("Euro")}),
       u"", u"Euro"},
      {"ClosedSheetSaysPln", closedWith({{sharedCell("Currency"), sharedCell("PLN")}}),
       cashWith({sharedCell("Currency"), sharedCell("EUR")}), u"PLN", u""},
      {"ClosedSheetWordWins", closedWith({{sharedCell("Currency"), sharedCell("Euro")}}),
       cashWith({sharedCell("Currency"), sharedCell("EUR")}), u"", u"Euro"},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> workbook = buildWorkbook({c.closed, c.cash});
    // Both ways of reading must also agree on which sheet is asked first.
    for (const ImportOptions& options : {ImportOptions{}, fromWholeTables()}) {
      const Statement statement = loadStatement(workbook, options);
      ASSERT_TRUE(isLoaded(statement)) << c.name;
      EXPECT_EQ(statement.currency, c.currency) << c.name;
      EXPECT_EQ(statement.unrecognisedCurrency, c.unrecognised) << c.name;
    }
  }
}

TEST(AccountCurrencyImport, AWorkbookThatCannotBeOpenedIsInPln) {
  // Three bytes are no workbook. The call still returns a statement, and its currency is PLN, not
  // the empty text that stands for an unknown one.
  EXPECT_EQ(loadStatement(std::vector<std::uint8_t>{1, 2, 3}).currency, u"PLN");
}

}  // namespace
