// "Rachunek": the record tables' last column for several accounts, its cells, its sort and its snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tables/open_position_table.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/sorted_table.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_snapshot.h"

namespace {

// Checks the extra last column that names a record's account: when tableColumns adds it, what its
// cells say, how it sorts and that it reaches the snapshot. Trades, cash operations and open
// positions hold the account as a place in kNames, which the cell functions turn into the name.
// Rows of the symbol table work differently: nameSymbolAccounts has to fill their accounts text
// first, from the report's records.
const std::vector<std::u16string> kNames = {u"51234567", u"konto-eur.xlsx", u"7654"};

// All trades get the same date, so in the sort test only account and symbol tell them apart.
ClosedPosition trade(std::int32_t account, const char16_t* symbol) {
  ClosedPosition t;
  t.year = 2024;
  t.month = 3;
  t.day = 1;
  t.symbol = symbol;
  t.account = account;
  return t;
}

TEST(AccountColumn, OnlyTheRecordTablesOfSeveralAccountsEndWithIt) {
  EXPECT_FALSE(showsAccounts(0));
  EXPECT_FALSE(showsAccounts(1));
  EXPECT_TRUE(showsAccounts(2));
  for (const TableId table :
       {TableId::Symbols, TableId::Trades, TableId::CashFlows, TableId::OpenPositions}) {
    const auto one = tableColumns(table);
    const auto several = tableColumns(table, true);
    // The loop below indexes the longer list by the shorter one's length, so a wrong size has to
    // end the test first.
    ASSERT_EQ(several.size(), one.size() + 1);
    EXPECT_EQ(several.back().title, u"Rachunek");
    // The other columns keep their places, so a column index means the same with one account and
    // with several.
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(several[i].title, one[i].title);
    EXPECT_NE(one.back().title, u"Rachunek");
  }
  for (const TableId table : {TableId::Summary, TableId::Tax}) {
    EXPECT_EQ(tableColumns(table, true).size(), tableColumns(table).size());
  }
}

TEST(AccountColumn, ACellNamesItsRecordsAccount) {
  // The index must come from the list for several accounts; the same expression on the shorter
  // list would point at an ordinary column.
  const std::size_t tradeAccount = tableColumns(TableId::Trades, true).size() - 1;
  const std::size_t cashAccount = tableColumns(TableId::CashFlows, true).size() - 1;
  const std::size_t openAccount = tableColumns(TableId::OpenPositions, true).size() - 1;
  CashOperation operation;
  operation.account = 1;
  OpenPosition position;
  position.account = 2;
  EXPECT_EQ(tradeCellText(trade(0, u"A"), tradeAccount, u"PLN", kNames), u"51234567");
  EXPECT_EQ(cashCellText(operation, cashAccount, u"PLN", kNames), u"konto-eur.xlsx");
  EXPECT_EQ(openPositionCellText(position, openAccount, u"PLN", kNames), u"7654");
  // A place outside the names, and no names (one account), write nothing.
  EXPECT_EQ(tradeCellText(trade(3, u"A"), tradeAccount, u"PLN", kNames), u"");
  EXPECT_EQ(tradeCellText(trade(-1, u"A"), tradeAccount, u"PLN", kNames), u"");
  EXPECT_EQ(tradeCellText(trade(0, u"A"), tradeAccount, u"PLN"), u"");
}

TEST(AccountColumn, SortsByTheAccountsPlaceAndTravelsInTheSnapshot) {
  Report report;
  report.trades = {trade(2, u"C"), trade(0, u"A"), trade(1, u"B"), trade(0, u"D")};
  const auto column = static_cast<std::int32_t>(tableColumns(TableId::Trades, true).size() - 1);
  // The accounts by row are 2, 0, 1, 0, so ascending order gives rows 1 and 3, then 2, then 0.
  // Sorting by name would put 7654 before konto-eur.xlsx and give 1, 3, 0, 2 instead.
  EXPECT_EQ(tradeOrder(report.trades, SortState{column, true}),
            (std::vector<std::size_t>{1, 3, 2, 0}));
  const SortedTable rows = sortTable(report, TableId::Trades, SortState{column, false});
  EXPECT_EQ(cellText(report, rows, 0, static_cast<std::size_t>(column), u"PLN", kNames), u"7654");
  std::vector<std::u16string> titles;
  for (const ColumnSpec& spec : tableColumns(TableId::Trades, true)) titles.emplace_back(spec.title);
  const TableSnapshot snapshot = snapshotOfSortedTable(report, rows, u"PLN", titles, kNames);
  const std::vector<std::u16string> first = snapshotRowCells(snapshot, 0);
  ASSERT_EQ(first.size(), titles.size());
  EXPECT_EQ(first.back(), u"7654");
  // Descending order puts trade 0 first, so its symbol C must stand in the same row as its account
  // 7654.
  EXPECT_EQ(first[1], u"C");
}

// A symbol names the accounts whose records in the report have it, in the accounts' order.
TEST(AccountColumn, ASymbolNamesTheAccountsThatHoldIt) {
  Report report;
  report.symbols.resize(3);
  report.symbols[0].symbol = u"A";
  report.symbols[1].symbol = u"B";
  report.symbols[2].symbol = u"C";
  // Account 2 comes before account 0 here and account 0 has A twice, yet A must list each name
  // once and by place. B gets one account from a trade and the other from the dividend below.
  report.trades = {trade(2, u"A"), trade(0, u"A"), trade(1, u"B"), trade(0, u"A"), trade(7, u"C")};
  CashOperation dividend;
  dividend.symbol = u"B";
  dividend.account = 2;
  report.cashOps = {dividend};
  nameSymbolAccounts(report, kNames);
  EXPECT_EQ(report.symbols[0].accounts, u"51234567, 7654");
  EXPECT_EQ(report.symbols[1].accounts, u"konto-eur.xlsx, 7654");
  EXPECT_EQ(report.symbols[2].accounts, u"");  // a place outside the names
  const std::size_t column = tableColumns(TableId::Symbols, true).size() - 1;
  EXPECT_EQ(symbolCellText(report.symbols[1], column, u"PLN"), u"konto-eur.xlsx, 7654");
  // One account: nothing is named.
  Report single = report;
  // The copy already carries the names from the call above, so they are cleared to show that a
  // call without names adds none.
  single.symbols[0].accounts.clear();
  nameSymbolAccounts(single, {});
  EXPECT_EQ(single.symbols[0].accounts, u"");
}

}  // namespace
