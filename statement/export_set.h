#pragma once
// Several exports read as one portfolio: their accounts, and each account's records joined once by their numbers.
#include <cstddef>
#include <string>
#include <vector>

#include "statement/records.h"
#include "text/calendar.h"

// One workbook of the set: its path as the user gave it and what it held.
struct ExportFile {
  std::u16string path;
  Statement statement;
};

struct PortfolioAccount {
  // The "Account" number of the account block, else the file name of the
  // account's first file.
  std::u16string name;
  std::vector<std::u16string> paths;  // the account's files, in the order given
  // The account's records joined: each closed position once by its
  // "Position" number, each cash operation once by its "ID", in the order of
  // one export of the whole period; every record's `account` is this
  // account's place in the portfolio. The open positions, "Balance",
  // "Equity", the export date and the account block's texts are the newest
  // export's. One file: its statement as it was read.
  Statement statement;
  // The numbers that came twice with different contents; the newer export's
  // record counts.
  std::size_t differing = 0;
};

struct Portfolio {
  std::vector<PortfolioAccount> accounts;  // in the order of each one's first file
  std::size_t differing = 0;               // over all accounts
  // The different owners the account blocks name, in the order of the files.
  std::vector<std::u16string> owners;
};

// The accounts of the files whose statement is loaded (the others are left
// out); a record without a number is kept from every file that has it, since
// nothing tells it from another. Linear in the number of records.
Portfolio joinExports(std::vector<ExportFile> files);

// When the export was made: the date in the open-position sheet's name, else
// the latest date of its records; year 0 when it has neither.
CalendarDate exportDateOf(const Statement& statement);

// The file name of a path, after its last '/' or '\'.
std::u16string fileNameOf(const std::u16string& path);

// All accounts' records in one statement, for the record tables and the
// portfolio's figures: the records of several accounts ordered by their dates
// (a stable order, so each account's own order stays), the open positions one
// account after another. Its currency is the accounts' common one, else empty;
// Balance and Equity are their sums when the currency is common, else 0.
// One account: its statement.
Statement combinedStatement(const Portfolio& portfolio);

// The record tables name each row's account when more than one is loaded.
bool showsAccountColumn(const Portfolio& portfolio);
// The name of the account with that place in the portfolio; empty outside it.
std::u16string accountNameOf(const Portfolio& portfolio, std::int32_t account);
