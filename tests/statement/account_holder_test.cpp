// The account number, the owner's name and the export date as the import reads them from a workbook.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "statement/import.h"
#include "support/statement_readings.h"
#include "support/xlsx_builder.h"

namespace {

// Builds workbooks in memory and checks the account number, owner and export date that
// loadStatement reports for them. A case gives the rows above the header row of the
// closed-position and the cash sheet, and workbookWith adds a header and one dated record below
// them, so that even a case without such rows loads. Each workbook is read with and without open
// positions and by both ways of reading, and the answers must agree. A separate test covers the
// numbers of single records.
const auto caseName = [](const auto& testInfo) { return std::string(testInfo.param.name); };

using TestRow = std::vector<TestCell>;

// The name becomes part of the test's name, so it must be unique in the suite and hold only
// letters and digits.
struct HolderCase {
  const char* name;
  std::vector<TestRow> closedBlock;  // the rows above each sheet's header row
  std::vector<TestRow> cashBlock;
  std::u16string accountNumber;
  std::u16string owner;
};

void PrintTo(const HolderCase& c, std::ostream* out) { *out << c.name; }

class AccountHolderBlock : public ::testing::TestWithParam<HolderCase> {};

// The open-position sheet gets no rows, because only its name counts here: the export date is
// taken from it.
std::vector<std::uint8_t> workbookWith(const HolderCase& c, const std::string& openSheetName) {
  std::vector<TestRow> closed = c.closedBlock;
  closed.push_back({sharedCell("Position"), sharedCell("Close time")});
  closed.push_back({numberCell(1), numberCell(45000)});
  std::vector<TestRow> cash = c.cashBlock;
  cash.push_back({sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")});
  cash.push_back({numberCell(7), sharedCell("deposit"), numberCell(45000), numberCell(100)});
  return buildWorkbook({{openSheetName, {}}, {"CLOSED POSITION HISTORY", closed}, {"CASH OPERATION HISTORY", cash}});
}

TEST_P(AccountHolderBlock, GivesTheNumberAndTheOwner) {
  // The digits in the sheet name are day, month and year: 15032024 is 15 March 2024.
  const std::vector<std::uint8_t> workbook = workbookWith(GetParam(), "OPEN POSITION 15032024");
  for (const bool openPositions : {true, false}) {
    ImportOptions options;
    options.openPositions = openPositions;
    for (const ImportOptions& source : {options, fromWholeTables(options)}) {
      const Statement statement = loadStatement(workbook, source);
      ASSERT_TRUE(isLoaded(statement));
      EXPECT_EQ(statement.accountNumber, GetParam().accountNumber);
      EXPECT_EQ(statement.owner, GetParam().owner);
      // The date that tells the newer of two exports, also when the sheet is left unread.
      EXPECT_EQ(statement.exportYear, 2024);
      EXPECT_EQ(statement.exportMonth, 3);
      EXPECT_EQ(statement.exportDay, 15);
    }
  }
}

// Number and owner are looked up separately. In TheClosedSheetComesFirst the closed sheet gives
// "1", which wins over the cash sheet's "2", while the owner, absent from the closed sheet, still
// comes from the cash sheet. Blanks around a number written as text are dropped, as in " 777 ".
INSTANTIATE_TEST_SUITE_P(
    Layouts, AccountHolderBlock,
    ::testing::Values(
        HolderCase{"SideBySide",
                   {{}, {sharedCell("Name and surname"), sharedCell("Anna Nowak")},
                    {sharedCell("Account"), numberCell(51234567)}, {sharedCell("Currency"), sharedCell("PLN")}},
                   {},
                   u"51234567",
                   u"Anna Nowak"},
        HolderCase{"LabelsOverValues",
                   {{sharedCell("Account"), sharedCell("Name and surname"), sharedCell("Currency")},
                    {sharedCell(" 777 "), sharedCell("Jan Kowalski"), sharedCell("EUR")}},
                   {},
                   u"777",
                   u"Jan Kowalski"},
        HolderCase{"OnlyTheCashSheetNamesThem",
                   {},
                   {{sharedCell("Account"), sharedCell("42")}, {sharedCell("Name and surname"), sharedCell("Ewa")}},
                   u"42",
                   u"Ewa"},
        HolderCase{"TheClosedSheetComesFirst",
                   {{sharedCell("Account"), sharedCell("1")}},
                   {{sharedCell("Account"), sharedCell("2")}, {sharedCell("Name and surname"), sharedCell("Ewa")}},
                   u"1",
                   u"Ewa"},
        HolderCase{"NoBlock", {}, {}, u"", u""}),
    caseName);

TEST(RecordNumbers, AreReadAsWholeNumbersOnly) {
  // The last value cannot be held by a double: the literal becomes 9007199254740992, which is 2 to
  // the power 53, where neighbouring whole numbers can no longer be told apart.
  const std::vector<TestRow> closed = {
      {sharedCell("Position"), sharedCell("Close time")},
      {numberCell(1000001), numberCell(45000)},
      {sharedCell("1000002"), numberCell(45000)},
      {numberCell(12.5), numberCell(45000)},
      {TestCell{}, numberCell(45000)},
      {numberCell(9007199254740993.0), numberCell(45000)},
  };
  const Statement statement = loadStatement(buildWorkbook({{"CLOSED POSITION HISTORY", closed}}));
  // A row without a usable number is still a record, since its close time is readable; it only
  // stays unnumbered, with number 0.
  ASSERT_EQ(statement.closedPositions.size(), 5u);
  const std::vector<std::pair<bool, std::int64_t>> expected = {{true, 1000001}, {true, 1000002}, {false, 0},
                                                               {false, 0}, {false, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(statement.closedPositions[i].numbered, expected[i].first) << i;
    EXPECT_EQ(statement.closedPositions[i].number, expected[i].second) << i;
  }
}

}  // namespace
