// A set of exports joined into accounts: overlapping periods, numbers that differ, several accounts, one file.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "statement/export_set.h"
#include "statement/export_set_text.h"
#include "support/statement_readings.h"

namespace {

// Checks how joinExports merges several exports into one statement per account, and how
// combinedStatement then lines up the records of all accounts. The exports are cut as windows out
// of one made-up history of twelve days, so a record has the same number and content in each
// export that contains it. A test can therefore compare a joined result with one export of the
// whole period, or change a record in one export and see which version wins. The last tests cover
// account names, time order and the warning about different owners.
const auto caseName = [](const auto& testInfo) { return std::string(testInfo.param.name); };

struct Day {
  int year;
  int month;
  int day;
};

// The history of one account as one export of the whole period lists it: by
// date, the positions' numbers in another order (they are given at opening),
// and two records on one day.
constexpr Day kDays[] = {{2020, 1, 3}, {2020, 2, 4}, {2020, 2, 4}, {2020, 6, 1}, {2021, 1, 5}, {2021, 3, 9},
                         {2021, 7, 7}, {2022, 2, 2}, {2022, 8, 8}, {2023, 1, 2}, {2023, 5, 5}, {2023, 9, 9}};
// The tests use indexes 0 to 11 as fixed record positions, so a changed length of the list shifts
// their expected counts and windows.
constexpr std::size_t kRecords = std::size(kDays);

// Builds record i the same way each time, so that two exports containing it agree in every field.
ClosedPosition positionOn(std::size_t i) {
  ClosedPosition p;
  p.year = kDays[i].year;
  p.month = kDays[i].month;
  p.day = kDays[i].day;
  p.symbol = i % 2 ? u"AAPL.US" : u"CDR.PL";
  p.type = u"BUY";
  p.grossPnl = 10.25 * static_cast<double>(i) - 40.5;
  p.commission = -1.5;
  p.swap = -0.1 * static_cast<double>(i);
  // Floating-point sums depend on their order; this is the order the import tests expect of the
  // import as well.
  p.netPnl = (p.grossPnl + p.commission) + p.swap;
  // Since 7 and 12 share no factor, the twelve numbers all differ but do not rise with the date:
  // records 0, 1, 2 and 3 get 1000, 1007, 1002 and 1009. Records 1 and 2 fall on one day with the
  // higher number first, so sorting by number would swap them.
  p.number = 1000 + static_cast<std::int64_t>((i * 7) % kRecords);
  p.numbered = true;
  return p;
}

CashOperation operationOn(std::size_t i) {
  CashOperation c;
  c.year = kDays[i].year;
  c.month = kDays[i].month;
  c.day = kDays[i].day;
  // Records 0, 3, 6 and 9 are dividends with a symbol, the others are deposits without one.
  c.type = i % 3 ? u"deposit" : u"DIVIDENT";
  c.symbol = i % 3 ? u"" : u"KO.US";
  c.amount = 100.0 + 0.01 * static_cast<double>(i);
  c.number = 300000000 + static_cast<std::int64_t>(i);
  c.numbered = true;
  return c;
}

// An export of the records from..to (indexes into the whole history), made on `exportDay`.
Statement exportOf(std::size_t from, std::size_t to, Day exportDay, const std::u16string& account = u"51234567") {
  // Both ends of the window are included, so from 4 to 7 gives four positions and four operations.
  Statement s;
  for (std::size_t i = from; i <= to; ++i) {
    s.closedPositions.push_back(positionOn(i));
    s.cashOperations.push_back(operationOn(i));
  }
  // A new Statement does not count as loaded until its fault is set to None, and joinExports
  // leaves out what is not loaded.
  s.fault = ReadFault::None;
  s.accountNumber = account;
  s.exportYear = exportDay.year;
  s.exportMonth = exportDay.month;
  s.exportDay = exportDay.day;
  return s;
}

// Drops the account number, the export date and the other figures, so that a comparison covers the
// records alone.
Statement recordsOnly(const Statement& s) {
  Statement records;
  records.closedPositions = s.closedPositions;
  records.cashOperations = s.cashOperations;
  return records;
}

struct Window {
  std::size_t from;
  std::size_t to;
};

struct OverlapCase {
  const char* name;
  std::vector<Window> files;  // in the order given
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class OverlappingExports : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlappingExports, GiveTheRecordsOfOneWholeExport) {
  std::vector<ExportFile> files;
  for (const Window& window : GetParam().files) {
    // Each export is dated on the day of its last record, so a window that reaches further is also
    // the newer export.
    const Day made = kDays[window.to];
    files.push_back({u"export.xlsx", exportOf(window.from, window.to, made)});
  }
  const Portfolio portfolio = joinExports(std::move(files));
  ASSERT_EQ(portfolio.accounts.size(), 1u);
  // Records in the overlap are identical in both files, so none of them may count as differing.
  EXPECT_EQ(portfolio.differing, 0u);
  EXPECT_EQ(describeStatement(recordsOnly(portfolio.accounts[0].statement)),
            describeStatement(recordsOnly(exportOf(0, kRecords - 1, kDays[kRecords - 1]))));
}

// With windows 0 to 7 and 4 to 11, records 4 to 7 come twice: 8 + 8 - 4 gives the twelve of the
// whole history. ThreeFollowingEachOther has no overlap at all and is given out of order, and
// TheSameTwice must drop a full copy.
INSTANTIATE_TEST_SUITE_P(
    Sets, OverlappingExports,
    ::testing::Values(OverlapCase{"TwoOverlapping", {{0, 7}, {4, 11}}},
                      OverlapCase{"TwoOverlappingGivenNewerFirst", {{4, 11}, {0, 7}}},
                      OverlapCase{"OneInsideAnother", {{3, 5}, {0, 11}}},
                      OverlapCase{"ThreeFollowingEachOther", {{8, 11}, {0, 3}, {4, 7}}},
                      OverlapCase{"ThreeOverlapping", {{2, 9}, {0, 5}, {6, 11}}},
                      OverlapCase{"TheSameTwice", {{0, 11}, {0, 11}}}),
    caseName);

struct NewerCase {
  const char* name;
  Day olderMade;
  Day newerMade;
  bool newerGivenFirst;
};

void PrintTo(const NewerCase& c, std::ostream* out) { *out << c.name; }

class DifferingNumber : public ::testing::TestWithParam<NewerCase> {};

// Position 3 and operation 3 are in both exports, changed in the newer one.
TEST_P(DifferingNumber, TakesTheNewerExportsRecord) {
  Statement older = exportOf(0, 5, GetParam().olderMade);
  Statement newer = exportOf(2, 11, GetParam().newerMade);
  // The newer export starts at record 2, so its index 1 is record 3, whose gross result goes from
  // -9.75 to -8.75.
  ClosedPosition& changed = newer.closedPositions[1];
  changed.grossPnl += 1;
  changed.netPnl += 1;
  newer.cashOperations[1].amount = -5;
  const ClosedPosition expected = changed;
  std::vector<ExportFile> files;
  // The order of the files is part of the case: a join that simply kept the first or the last file
  // would fail one of them.
  if (GetParam().newerGivenFirst) files.push_back({u"b.xlsx", newer});
  files.push_back({u"a.xlsx", older});
  if (!GetParam().newerGivenFirst) files.push_back({u"b.xlsx", newer});
  const Portfolio portfolio = joinExports(std::move(files));
  ASSERT_EQ(portfolio.accounts.size(), 1u);
  const Statement& joined = portfolio.accounts[0].statement;
  ASSERT_EQ(joined.closedPositions.size(), kRecords);
  EXPECT_EQ(joined.closedPositions[3].number, expected.number);
  EXPECT_EQ(joined.closedPositions[3].grossPnl, expected.grossPnl);
  EXPECT_EQ(joined.cashOperations[3].amount, -5);
  // One position and one operation differ. Records 2, 4 and 5 are also in both exports but equal,
  // so they are not counted.
  EXPECT_EQ(portfolio.accounts[0].differing, 2u);
  EXPECT_EQ(portfolio.differing, 2u);
  EXPECT_NE(differingRecordsNote(portfolio).find(u"2"), std::u16string::npos);
}

// In ByTheLatestRecord the exports end on 2021-03-09 and 2023-09-09. The newer one is given first,
// so going by the order given would pick the wrong one.
INSTANTIATE_TEST_SUITE_P(
    ExportDates, DifferingNumber,
    ::testing::Values(NewerCase{"NewerGivenLast", {2022, 1, 1}, {2024, 1, 1}, false},
                      NewerCase{"NewerGivenFirst", {2022, 1, 1}, {2024, 1, 1}, true},
                      // Neither names its date: the latest date in each file tells.
                      NewerCase{"ByTheLatestRecord", {0, 0, 0}, {0, 0, 0}, true},
                      // The same date: the one given later counts as the newer.
                      NewerCase{"SameDateTheLaterGiven", {2024, 1, 1}, {2024, 1, 1}, false}),
    caseName);

TEST(ExportSet, TheNewestExportGivesTheOpenPositionsAndTheAccountFigures) {
  // The older export holds all twelve records and the newer only the last six, so the records must
  // come from both, while balance, equity and open positions come from the newer alone.
  Statement older = exportOf(0, 11, {2024, 1, 1});
  older.balance = 1;
  older.equity = 2;
  older.openPositions.push_back(OpenPosition{u"OLD", u"BUY"});
  Statement newer = exportOf(6, 11, {2024, 6, 1});
  newer.balance = 3;
  newer.equity = 4;
  newer.openPositions.push_back(OpenPosition{u"NEW", u"BUY"});
  newer.openPositionsRead = true;
  const Portfolio portfolio = joinExports({{u"new.xlsx", newer}, {u"old.xlsx", older}});
  const Statement& joined = portfolio.accounts[0].statement;
  EXPECT_EQ(joined.balance, 3);
  EXPECT_EQ(joined.equity, 4);
  ASSERT_EQ(joined.openPositions.size(), 1u);
  EXPECT_EQ(joined.openPositions[0].symbol, u"NEW");
  EXPECT_EQ(joined.exportMonth, 6);
  EXPECT_EQ(joined.closedPositions.size(), kRecords);
  // The paths stay in the order given, not in the order of the export dates.
  EXPECT_EQ(portfolio.accounts[0].paths, (std::vector<std::u16string>{u"new.xlsx", u"old.xlsx"}));
}

TEST(ExportSet, OneFileIsItsStatementAsRead) {
  Statement read = exportOf(0, 11, {2024, 1, 1});
  // A number twice in one export stays twice, and a record without one stays.
  read.closedPositions.push_back(read.closedPositions[2]);
  read.cashOperations.push_back(operationOn(4));
  read.cashOperations.back().numbered = false;
  read.unreadableRows.push_back({u"CASH OPERATION HISTORY", 2, 14});
  read.openPositions.push_back(OpenPosition{u"X", u"BUY"});
  // Matching by number only works between exports. Within a single one, equal numbers, unnumbered
  // records and unreadable rows pass through unchanged, also through combinedStatement.
  const Portfolio portfolio = joinExports({{u"C:\\konto\\a.xlsx", read}});
  ASSERT_EQ(portfolio.accounts.size(), 1u);
  EXPECT_EQ(describeStatement(portfolio.accounts[0].statement), describeStatement(read));
  EXPECT_EQ(describeStatement(combinedStatement(portfolio)), describeStatement(read));
  EXPECT_FALSE(showsAccountColumn(portfolio));
}

TEST(ExportSet, AccountsAreKnownByTheirNumberElseByTheFileName) {
  Statement first = exportOf(0, 5, {2024, 1, 1}, u"111");
  Statement second = exportOf(3, 9, {2024, 1, 1}, u"222");
  Statement unnamed = exportOf(6, 11, {2024, 1, 1}, u"");
  Statement failed;  // not loaded: left out
  const Portfolio portfolio = joinExports({{u"/dom/a.xlsx", first},
                                           {u"C:\\dane\\konto-eur.xlsx", unnamed},
                                           {u"x.xlsx", failed},
                                           {u"b.xlsx", second}});
  // The accounts stand in the order in which their first files were given, and the failed file
  // takes no place: the third file is skipped and the fourth becomes account 2.
  ASSERT_EQ(portfolio.accounts.size(), 3u);
  EXPECT_EQ(accountNameOf(portfolio, 0), u"111");
  // Without an account number the last part of the path names the account, here after a backslash.
  EXPECT_EQ(accountNameOf(portfolio, 1), u"konto-eur.xlsx");
  EXPECT_EQ(accountNameOf(portfolio, 2), u"222");
  // An index past the last account gives an empty name.
  EXPECT_EQ(accountNameOf(portfolio, 3), u"");
  EXPECT_TRUE(showsAccountColumn(portfolio));
  for (std::int32_t account = 0; account < 3; ++account) {
    for (const ClosedPosition& p : portfolio.accounts[static_cast<std::size_t>(account)].statement.closedPositions)
      EXPECT_EQ(p.account, account);
  }
  // Records of different accounts are never matched, whatever their numbers.
  const Statement combined = combinedStatement(portfolio);
  // Windows 0 to 5, 3 to 9 and 6 to 11 hold 6, 7 and 6 records. They share record numbers, yet all
  // 19 stay because they belong to different accounts.
  EXPECT_EQ(combined.closedPositions.size(), 6u + 7u + 6u);
  EXPECT_EQ(combined.cashOperations.size(), 6u + 7u + 6u);
  EXPECT_TRUE(std::is_sorted(combined.closedPositions.begin(), combined.closedPositions.end(),
                             [](const ClosedPosition& a, const ClosedPosition& b) {
                               return isBefore({a.year, a.month, a.day}, {b.year, b.month, b.day});
                             }));
  // Each account's own order stays among records of one day.
  const auto firstOf = [&](std::int32_t account, std::int64_t number) {
    for (std::size_t i = 0; i < combined.closedPositions.size(); ++i) {
      if (combined.closedPositions[i].account == account && combined.closedPositions[i].number == number) return i;
    }
    return combined.closedPositions.size();
  };
  // Both records are dated 2020-02-04, and number 1007 must stay before 1002.
  EXPECT_LT(firstOf(0, positionOn(1).number), firstOf(0, positionOn(2).number));
}

// The accounts' records in time order as a stable sort of all of them gives
// it, whether each account's own records come in time order or not.
TEST(ExportSet, CombinedRecordsStandInTimeOrderAsAStableSortPutsThem) {
  for (const bool ordered : {true, false}) {
    Statement first = exportOf(0, 9, {2024, 1, 1}, u"111");
    Statement second = exportOf(2, 11, {2024, 1, 1}, u"222");
    // Reversing gives one account with falling dates, which a plain merge of ordered lists would
    // put in the wrong places.
    if (!ordered) std::reverse(second.closedPositions.begin(), second.closedPositions.end());
    const Portfolio portfolio = joinExports({{u"a.xlsx", first}, {u"b.xlsx", second}});
    std::vector<ClosedPosition> expected;
    // The accounts are strung together in their own order first, so the stable sort leaves records
    // of one day by account and, within an account, as they stood.
    for (const PortfolioAccount& account : portfolio.accounts)
      expected.insert(expected.end(), account.statement.closedPositions.begin(),
                      account.statement.closedPositions.end());
    std::stable_sort(expected.begin(), expected.end(), [](const ClosedPosition& a, const ClosedPosition& b) {
      return isBefore({a.year, a.month, a.day}, {b.year, b.month, b.day});
    });
    const Statement combined = combinedStatement(portfolio);
    ASSERT_EQ(combined.closedPositions.size(), expected.size()) << ordered;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Both accounts hold records 2 to 9 under the same numbers, so the account is needed to tell
      // which copy stands at a place.
      EXPECT_EQ(combined.closedPositions[i].account, expected[i].account) << ordered << " " << i;
      EXPECT_EQ(combined.closedPositions[i].number, expected[i].number) << ordered << " " << i;
    }
  }
}

struct OwnersCase {
  const char* name;
  std::vector<std::u16string> owners;  // one file of its own account each
  std::u16string warning;
};

void PrintTo(const OwnersCase& c, std::ostream* out) { *out << c.name; }

class Owners : public ::testing::TestWithParam<OwnersCase> {};

TEST_P(Owners, AreWarnedAboutWhenTheyDiffer) {
  std::vector<ExportFile> files;
  for (std::size_t i = 0; i < GetParam().owners.size(); ++i) {
    // Each file gets an account number of its own, konto0, konto1 and so on, so none are joined
    // although path and records are the same. One digit is enough for up to ten owners.
    Statement s = exportOf(0, 3, {2024, 1, 1}, u"konto" + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    s.owner = GetParam().owners[i];
    files.push_back({u"a.xlsx", s});
  }
  EXPECT_EQ(differentOwnersWarning(joinExports(std::move(files))), GetParam().warning);
}

// An empty owner is not another person, and the warning names each person once, in the order they
// first appear.
INSTANTIATE_TEST_SUITE_P(
    Names, Owners,
    ::testing::Values(OwnersCase{"One", {u"Anna Nowak", u"Anna Nowak"}, u""},
                      OwnersCase{"OneNamedOnce", {u"Anna Nowak", u""}, u""},
                      OwnersCase{"Two",
                                 {u"Anna Nowak", u"Jan Kowalski", u"Anna Nowak"},
                                 u"Uwaga: eksporty r\u00F3\u017Cnych os\u00F3b: Anna Nowak, Jan Kowalski."}),
    caseName);

}  // namespace
