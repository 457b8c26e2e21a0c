#pragma once
// The imported account history: plain value records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "text/home_currency.h"
#include "xlsx/read_fault.h"

struct ClosedPosition {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::u16string symbol;
  std::u16string type;
  double grossPnl = 0;
  double commission = 0;
  double swap = 0;
  double netPnl = 0;  // (grossPnl + commission) + swap, computed once at import
  // The "Position" number that names the position in every export of its
  // account; without one (numbered false) the record cannot be matched.
  std::int64_t number = 0;
  bool numbered = false;
  std::int32_t account = 0;  // the account's place in a set of exports; 0 for one file
};

struct CashOperation {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::u16string type;
  std::u16string symbol;
  double amount = 0;
  // The "ID" that names the operation in every export of its account.
  std::int64_t number = 0;
  bool numbered = false;
  std::int32_t account = 0;  // as for ClosedPosition
};

// One row of the open-position sheet: what the account holds on the export date.
struct OpenPosition {
  std::u16string symbol;
  std::u16string type;
  double volume = 0;
  std::int32_t year = 0;  // open date
  std::int32_t month = 0;
  std::int32_t day = 0;
  double openPrice = 0;
  double marketPrice = 0;
  double purchaseValue = 0;
  double commission = 0;
  double swap = 0;
  double grossPnl = 0;
  std::int32_t account = 0;  // as for ClosedPosition
};

// Data rows of one sheet whose date or amount could not be read exactly: they
// are skipped, never taken as guesses, and the user is told.
struct UnreadableRows {
  std::u16string sheet;     // the sheet's name as the workbook gives it
  std::size_t count = 0;
  std::size_t firstRow = 0;  // the first such row's number in the sheet, from 1
};

struct Statement {
  std::vector<ClosedPosition> closedPositions;
  std::vector<CashOperation> cashOperations;
  double balance = 0;
  double equity = 0;
  // Why the statement is not loaded: None once the history sheets gave
  // records; a statement not yet imported has none of them.
  ReadFault fault = ReadFault::NoStatementData;
  // The open-position sheet: read only when the workbook has one, and not
  // counted by isLoaded, which speaks of the two history sheets.
  std::vector<OpenPosition> openPositions;
  bool openPositionsRead = false;
  // The export date in the open-position sheet's name, also when that sheet
  // is not read; year 0 when it gives none.
  std::int32_t exportYear = 0;
  std::int32_t exportMonth = 0;
  std::int32_t exportDay = 0;
  // The account's currency code (upper case) from the closed-position sheet's
  // account block, or the cash sheet's when the first has no "Currency" label;
  // an account whose sheets name none is in PLN, as exports have always been
  // read. Empty when the currency is unknown: then no amount has a unit.
  std::u16string currency{kHomeCurrency};
  // The "Currency" cell held text that is no currency code: `currency` is then
  // empty (the account's unit is unknown) and this is the text as written.
  std::u16string unrecognisedCurrency;
  // Per sheet, the rows skipped for a date or amount that could not be read.
  std::vector<UnreadableRows> unreadableRows;
  // The open-position sheet lacks a column its tab cannot do without
  // ("Symbol" or "Gross P/L"): the title of the first one missing, else empty.
  std::u16string openPositionsMissingColumn;
  // Columns the open-position sheet may lack: their cells stay empty, never 0.
  bool openHasVolume = true;
  bool openHasOpenPrice = true;
  bool openHasMarketPrice = true;
  // The account block's "Account" number and "Name and surname", as written
  // (blanks around them dropped); empty when the block names none.
  std::u16string accountNumber;
  std::u16string owner;
};

inline bool isLoaded(const Statement& statement) { return statement.fault == ReadFault::None; }
