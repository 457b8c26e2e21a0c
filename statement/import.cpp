// Reads the account figures, history sheets and open positions into a Statement, with a stoppable progress.
#include "statement/import.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "statement/account_currency.h"
#include "statement/headered_rows.h"
#include "statement/open_position_import.h"
#include "statement/read_fault_text.h"
#include "statement/sheet_cells.h"
#include "text/format.h"

namespace {

constexpr std::u16string_view kClosedSheetName = u"CLOSED POSITION HISTORY";
constexpr std::u16string_view kCashSheetName = u"CASH OPERATION HISTORY";

// The labels are looked for only near the top of the sheet, where the export
// writes its account figures.
constexpr std::size_t kFigureRowsScanned = 10;

// Exports write the account figures either as numbers or as text with a
// decimal comma.
double figureFromCell(const Cell& cell) {
  if (cell.kind == CellKind::Number) return cell.number;
  return parseAmount(cell.text);
}

// A label with no cell below it gives 0, like every other missing cell here.
double figureBelow(const SheetTable& table, std::size_t labelRow, std::size_t column) {
  const SheetRow& below = table[labelRow + 1];
  if (column >= below.size()) return 0.0;
  return figureFromCell(below[column]);
}

void readHeaderFigures(const SheetTable& table, Statement& statement) {
  if (table.size() < 2) return;
  const std::size_t rowLimit = std::min(table.size() - 1, kFigureRowsScanned);
  for (std::size_t i = 0; i < rowLimit; ++i) {
    const SheetRow& row = table[i];
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (row[j].text == u"Equity") {
        statement.equity = figureBelow(table, i, j);
      } else if (row[j].text == u"Balance") {
        statement.balance = figureBelow(table, i, j);
      }
    }
  }
}

struct ClosedColumns {
  int symbol = -1;
  int type = -1;
  int closeTime = -1;
  int openTime = -1;
  int grossPnl = -1;
  int commission = -1;
  int swap = -1;
};

ClosedColumns mapClosedColumns(const SheetRow& headerRow) {
  const ColumnMap map = buildColumnMap(headerRow);
  ClosedColumns columns;
  columns.symbol = findColumn(map, u"Symbol");
  columns.type = findColumn(map, u"Type");
  columns.closeTime = findColumn(map, u"Close time");
  columns.openTime = findColumn(map, u"Open time");
  columns.grossPnl = findColumn(map, u"Gross P/L");
  columns.commission = findColumn(map, u"Commission");
  columns.swap = findColumn(map, u"Swap");
  return columns;
}

struct CashColumns {
  int type = -1;
  int time = -1;
  int symbol = -1;
  int amount = -1;
};

CashColumns mapCashColumns(const SheetRow& headerRow) {
  const ColumnMap map = buildColumnMap(headerRow);
  CashColumns columns;
  columns.type = findColumn(map, u"Type");
  columns.time = findColumn(map, u"Time");
  columns.symbol = findColumn(map, u"Symbol");
  columns.amount = findColumn(map, u"Amount");
  return columns;
}

// The close date when there is one, else the open date; year 0 when neither
// gives a usable date.
CalendarDate closedPositionDate(const SheetRow& row, const ClosedColumns& columns) {
  double serial = 0;
  if (numericSerialAt(row, columns.closeTime, serial) ||
      numericSerialAt(row, columns.openTime, serial)) {
    return serialToDate(serial);
  }
  return CalendarDate{};
}

CalendarDate cashOperationDate(const SheetRow& row, const CashColumns& columns) {
  double serial = 0;
  if (numericSerialAt(row, columns.time, serial)) return serialToDate(serial);
  return CalendarDate{};
}

void readClosedPosition(const SheetRow& row, const ClosedColumns& columns, Statement& statement) {
  if (row.empty()) return;
  const CalendarDate date = closedPositionDate(row, columns);
  if (date.year == 0) return;

  ClosedPosition position;
  position.year = date.year;
  position.month = date.month;
  position.day = date.day;
  position.symbol = textAt(row, columns.symbol);
  position.type = textAt(row, columns.type);
  position.grossPnl = numberAt(row, columns.grossPnl);
  position.commission = numberAt(row, columns.commission);
  position.swap = numberAt(row, columns.swap);
  position.netPnl = (position.grossPnl + position.commission) + position.swap;
  statement.closedPositions.push_back(std::move(position));
}

void readCashOperation(const SheetRow& row, const CashColumns& columns, Statement& statement) {
  if (row.empty()) return;
  const CalendarDate date = cashOperationDate(row, columns);
  if (date.year == 0) return;

  CashOperation operation;
  operation.year = date.year;
  operation.month = date.month;
  operation.day = date.day;
  operation.type = textAt(row, columns.type);
  operation.symbol = textAt(row, columns.symbol);
  operation.amount = numberAt(row, columns.amount);
  statement.cashOperations.push_back(std::move(operation));
}

// The history sheets as streams of rows: the records are made as the rows
// come, and only the first rows are kept, for the account block.
struct ClosedSheetRows {
  Statement& statement;
  ClosedColumns columns{};
  HeaderedRows rows{kPositionHeaderText, kPositionFallbackHeaderText,
                    [this](const SheetRow& header) {
                      columns = mapClosedColumns(header);
                      statement.closedPositions.clear();
                    },
                    [this](const SheetRow& row) { readClosedPosition(row, columns, statement); }};

  AccountCurrency currency{};

  void finish(std::size_t tableRows) {
    const SheetTable head = headOfTable(rows, tableRows);
    readHeaderFigures(head, statement);
    currency = readAccountCurrency(head);
  }
  void restart() {
    restartRows(rows);
    statement.closedPositions.clear();
  }
};

struct CashSheetRows {
  Statement& statement;
  CashColumns columns{};
  HeaderedRows rows{u"Type", u"",
                    [this](const SheetRow& header) {
                      columns = mapCashColumns(header);
                      statement.cashOperations.clear();
                    },
                    [this](const SheetRow& row) { readCashOperation(row, columns, statement); }};

  AccountCurrency currency{};

  void finish(std::size_t tableRows) { currency = readAccountCurrency(headOfTable(rows, tableRows)); }
  void restart() {
    restartRows(rows);
    statement.cashOperations.clear();
  }
};

std::ptrdiff_t findSheet(const Workbook& workbook, std::u16string_view name) {
  for (std::size_t i = 0; i < workbook.sheetNames.size(); ++i) {
    if (workbook.sheetNames[i] == name) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

using SheetImport = std::function<void(const SheetTable&)>;

// The closed-position sheet's block names the account's currency; when it has
// no "Currency" label, the cash sheet's block, which exports write the same way.
void settleAccountCurrency(const AccountCurrency& closed, const AccountCurrency& cash,
                           Statement& statement) {
  const AccountCurrency& named = closed.labelled ? closed : cash;
  statement.currency = named.code;
  statement.unrecognisedCurrency = named.unrecognised;
}

// The share of the import each step ends at: the file is read, the workbook
// opened, then the two history sheets, each by the size of its compressed
// part, most of which is the reading of its cells; the small open-position
// sheet takes the rest.
constexpr int kFileReadPercent = 2;
constexpr int kWorkbookOpenPercent = 4;
constexpr int kHistorySheetsPercent = 98;
constexpr int kSheetCellsShare = 90;  // percent of a sheet's own share

struct ProgressSteps {
  const ImportProgress& progress;
  bool stopped = false;

  // False once the caller asked to stop.
  bool reach(int percent) {
    if (!stopped && progress) stopped = !progress(percent);
    return !stopped;
  }
  ReadFault reachOrStop(int percent) { return reach(percent) ? ReadFault::None : ReadFault::Stopped; }
};

std::uint64_t sheetPartSize(const Workbook& workbook, std::ptrdiff_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= workbook.sheetPaths.size()) return 0;
  const std::string& part = workbook.sheetPaths[static_cast<std::size_t>(index)];
  const ZipEntry* entry = workbook.archive.findEntry(part);
  return entry != nullptr ? entry->compressedSize : 0;
}

struct SheetSpan {
  int start = 0;
  int cellsRead = 0;
  int end = 0;
};

// A sheet that the workbook does not list contributes nothing; one that it
// lists but that cannot be read gives its fault, since the figures would
// otherwise be computed without its records. Its table is freed on return.
ReadFault importSheet(const Workbook& workbook, std::ptrdiff_t index, const SheetImport& import,
                      ProgressSteps& steps, SheetSpan span) {
  if (index < 0) return steps.reachOrStop(span.end);
  SheetTable table;
  if (const ReadFault fault = workbook.readSheet(static_cast<std::size_t>(index), table); fault != ReadFault::None)
    return fault;
  if (!steps.reach(span.cellsRead)) return ReadFault::Stopped;
  import(table);
  return steps.reachOrStop(span.end);
}

// The streamed reading of a sheet: the progress runs through the span by the
// share of the part's bytes read, each piece a chance to stop.
template <typename SheetRows>
ReadFault streamSheetRows(const Workbook& workbook, std::ptrdiff_t index, SheetRows& sheet,
                          ProgressSteps& steps, SheetSpan span) {
  if (index < 0) return steps.reachOrStop(span.end);
  SheetRowHandler handler;
  handler.restart = [&] { sheet.restart(); };
  handler.row = [&](std::size_t row, const SheetRow& cells) { takeRow(sheet.rows, row, cells); };
  handler.progress = [&](std::uint64_t done, std::uint64_t total) {
    const std::uint64_t share = total == 0 ? 1 : total;
    return steps.reach(span.start + static_cast<int>(static_cast<std::uint64_t>(span.end - span.start) *
                                                     std::min(done, share) / share));
  };
  std::size_t tableRows = 0;
  if (const ReadFault fault = workbook.streamSheet(static_cast<std::size_t>(index), handler, tableRows);
      fault != ReadFault::None) {
    return fault;
  }
  sheet.finish(tableRows);
  return steps.reachOrStop(span.end);
}


// The first fault of a sequence of steps, which stops at it.
ReadFault firstFault(std::initializer_list<std::function<ReadFault()>> steps) {
  for (const auto& step : steps) {
    if (const ReadFault fault = step(); fault != ReadFault::None) return fault;
  }
  return ReadFault::None;
}

Statement loadStatementUnguarded(std::vector<std::uint8_t> bytes, ProgressSteps& steps,
                                  SheetReading reading) {
  Workbook workbook;
  if (const ReadFault fault = workbook.loadBytes(std::move(bytes)); fault != ReadFault::None)
    return failedStatement(fault);
  if (!steps.reach(kWorkbookOpenPercent)) return failedStatement(ReadFault::Stopped);
  const std::ptrdiff_t closed = findSheet(workbook, kClosedSheetName);
  const std::ptrdiff_t cash = findSheet(workbook, kCashSheetName);
  // The sheets' shares follow their parts' sizes; an empty part still takes a step.
  const std::uint64_t closedSize = sheetPartSize(workbook, closed) + 1;
  const std::uint64_t cashSize = sheetPartSize(workbook, cash) + 1;
  const int rest = kHistorySheetsPercent - kWorkbookOpenPercent;
  const int closedEnd =
      kWorkbookOpenPercent + static_cast<int>(rest * closedSize / (closedSize + cashSize));
  const auto spanOf = [](int start, int end) {
    return SheetSpan{start, start + (end - start) * kSheetCellsShare / 100, end};
  };
  Statement statement;
  ReadFault fault = ReadFault::None;
  AccountCurrency closedCurrency;
  AccountCurrency cashCurrency;
  if (reading == SheetReading::kTables) {
    const SheetImport importClosed = [&](const SheetTable& table) {
      readClosedPositions(table, statement);
      closedCurrency = readAccountCurrency(table);
    };
    const SheetImport importCash = [&](const SheetTable& table) {
      readCashOperations(table, statement);
      cashCurrency = readAccountCurrency(table);
    };
    fault = firstFault({
        [&] { return importSheet(workbook, closed, importClosed, steps,
                                 spanOf(kWorkbookOpenPercent, closedEnd)); },
        [&] { return importSheet(workbook, cash, importCash, steps,
                                 spanOf(closedEnd, kHistorySheetsPercent)); },
        [&] { return importOpenPositionSheet(workbook, statement); },
        [&] { return steps.reachOrStop(100); },
    });
  } else {
    ClosedSheetRows closedRows{statement};
    CashSheetRows cashRows{statement};
    fault = firstFault({
        [&] { return streamSheetRows(workbook, closed, closedRows, steps, spanOf(kWorkbookOpenPercent, closedEnd)); },
        [&] { return streamSheetRows(workbook, cash, cashRows, steps, spanOf(closedEnd, kHistorySheetsPercent)); },
        [&] { return streamOpenPositionSheet(workbook, statement); },
        [&] { return steps.reachOrStop(100); },
    });
    closedCurrency = closedRows.currency;
    cashCurrency = cashRows.currency;
  }
  if (fault != ReadFault::None) return failedStatement(fault);
  settleAccountCurrency(closedCurrency, cashCurrency, statement);
  if (statement.closedPositions.empty() && statement.cashOperations.empty()) {
    // The records may be empty, but the figures read stay as they always have.
    statement.fault = ReadFault::NoStatementData;
    statement.error = readFaultText(statement.fault);
  } else {
    statement.ok = true;
  }
  return statement;
}

Statement loadStatementGuarded(std::vector<std::uint8_t> bytes, ProgressSteps& steps,
                                SheetReading reading = SheetReading::kStreamed) {
  // A workbook too big for memory must end as a message, not as an exception
  // in the caller's window procedure or console loop.
  try {
    return loadStatementUnguarded(std::move(bytes), steps, reading);
  } catch (const std::exception&) {
    return failedStatement(ReadFault::OutOfMemory);
  }
}

}  // namespace

// A failed import keeps nothing of what was read before the fault.
Statement failedStatement(ReadFault fault) {
  Statement failed;
  failed.fault = fault;
  failed.error = readFaultText(fault);
  return failed;
}

Statement loadStatement(const std::u16string& path, const ImportProgress& progress) {
  ProgressSteps steps{progress};
  if (!steps.reach(0)) return failedStatement(ReadFault::Stopped);
  std::vector<std::uint8_t> bytes;
  ReadFault read = ReadFault::None;
  try {
    read = readWholeFile(path, bytes);
  } catch (const std::exception&) {
    return failedStatement(ReadFault::OutOfMemory);
  }
  if (!steps.reach(kFileReadPercent)) return failedStatement(ReadFault::Stopped);
  if (read != ReadFault::None) return failedStatement(read);
  return loadStatementGuarded(std::move(bytes), steps);
}

Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportProgress& progress) {
  ProgressSteps steps{progress};
  if (!steps.reach(0)) return failedStatement(ReadFault::Stopped);
  return loadStatementGuarded(std::move(bytes), steps);
}

Statement loadStatement(std::vector<std::uint8_t> bytes, SheetReading reading) {
  const ImportProgress none;
  ProgressSteps steps{none};
  return loadStatementGuarded(std::move(bytes), steps, reading);
}

void readClosedPositions(const SheetTable& table, Statement& statement) {
  readHeaderFigures(table, statement);

  const std::ptrdiff_t headerIndex = findPositionHeaderRow(table);
  if (headerIndex < 0) return;
  const ClosedColumns columns = mapClosedColumns(table[static_cast<std::size_t>(headerIndex)]);

  for (std::size_t i = static_cast<std::size_t>(headerIndex) + 1; i < table.size(); ++i) {
    readClosedPosition(table[i], columns, statement);
  }
}

void readCashOperations(const SheetTable& table, Statement& statement) {
  const std::ptrdiff_t headerIndex = findRowWithText(table, u"Type");
  if (headerIndex < 0) return;
  const CashColumns columns = mapCashColumns(table[static_cast<std::size_t>(headerIndex)]);

  for (std::size_t i = static_cast<std::size_t>(headerIndex) + 1; i < table.size(); ++i) {
    readCashOperation(table[i], columns, statement);
  }
}

ColumnMap buildColumnMap(const SheetRow& headerRow) {
  ColumnMap map;
  for (std::size_t i = 0; i < headerRow.size(); ++i) {
    const std::u16string& text = headerRow[i].text;
    if (text.empty()) continue;
    map[text] = static_cast<int>(i);  // a repeated name: the rightmost column wins
  }
  return map;
}

int findColumn(const ColumnMap& map, const std::u16string& name) {
  const auto found = map.find(name);
  return found == map.end() ? -1 : found->second;
}
