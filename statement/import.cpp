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
#include "statement/account_holder.h"
#include "statement/column_titles.h"
#include "statement/expected_rows.h"
#include "statement/headered_rows.h"
#include "statement/open_position_import.h"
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
  int position = -1;
  int symbol = -1;
  int type = -1;
  int closeTime = -1;
  int openTime = -1;
  int grossPnl = -1;
  int commission = -1;
  int swap = -1;
};

constexpr ColumnTitle<ClosedColumns> kClosedColumnTitles[] = {
    {kPositionHeaderText, &ClosedColumns::position}, {u"Symbol", &ClosedColumns::symbol},
    {u"Type", &ClosedColumns::type},                 {u"Close time", &ClosedColumns::closeTime},
    {u"Open time", &ClosedColumns::openTime},        {u"Gross P/L", &ClosedColumns::grossPnl},
    {u"Commission", &ClosedColumns::commission},     {u"Swap", &ClosedColumns::swap},
};

struct CashColumns {
  int id = -1;
  int type = -1;
  int time = -1;
  int symbol = -1;
  int amount = -1;
};

constexpr ColumnTitle<CashColumns> kCashColumnTitles[] = {
    {u"ID", &CashColumns::id},         {u"Type", &CashColumns::type},     {u"Time", &CashColumns::time},
    {u"Symbol", &CashColumns::symbol}, {u"Amount", &CashColumns::amount},
};

constexpr std::u16string_view kCashHeaderText = u"Type";

// The close date when the row has one, else the open date. A close date that
// is there but cannot be read makes the row unreadable: the open date would
// be a guess at it.
DateCell closedPositionDate(const SheetRow& row, const ClosedColumns& columns, bool date1904) {
  const DateCell close = dateAt(row, columns.closeTime, date1904);
  if (close.state != DateState::Absent) return close;
  return dateAt(row, columns.openTime, date1904);
}

// A row that is neither read nor a data row (a total, a note, a blank row)
// goes unnoticed; a data row that cannot be read is counted.
void skipUnreadable(std::size_t index, bool dataRow, RowReading& reading) {
  if (dataRow) tallyUnreadableRow(reading.unreadable, index + 1);
}

void readClosedPosition(std::size_t index, const SheetRow& row, const ClosedColumns& columns,
                        RowReading& reading, Statement& statement) {
  if (row.empty()) return;
  const DateCell date = closedPositionDate(row, columns, reading.date1904);
  const AmountCell gross = amountAt(row, columns.grossPnl);
  const AmountCell commission = amountAt(row, columns.commission);
  const AmountCell swap = amountAt(row, columns.swap);
  if (date.state != DateState::Read || !gross.readable || !commission.readable || !swap.readable) {
    skipUnreadable(index, date.state != DateState::Absent || hasNumberAt(row, columns.position), reading);
    return;
  }

  ClosedPosition position;
  position.year = date.date.year;
  position.month = date.date.month;
  position.day = date.date.day;
  position.symbol = textAt(row, columns.symbol);
  position.type = textAt(row, columns.type);
  position.grossPnl = gross.value;
  position.commission = commission.value;
  position.swap = swap.value;
  position.netPnl = (position.grossPnl + position.commission) + position.swap;
  if (const std::optional<std::int64_t> number = recordNumberAt(row, columns.position)) {
    position.number = *number;
    position.numbered = true;
  }
  statement.closedPositions.push_back(std::move(position));
}

void readCashOperation(std::size_t index, const SheetRow& row, const CashColumns& columns,
                       RowReading& reading, Statement& statement) {
  if (row.empty()) return;
  const DateCell date = dateAt(row, columns.time, reading.date1904);
  const AmountCell amount = amountAt(row, columns.amount);
  if (date.state != DateState::Read || !amount.readable) {
    skipUnreadable(index, date.state != DateState::Absent || hasNumberAt(row, columns.id), reading);
    return;
  }

  CashOperation operation;
  operation.year = date.date.year;
  operation.month = date.date.month;
  operation.day = date.date.day;
  operation.type = textAt(row, columns.type);
  operation.symbol = textAt(row, columns.symbol);
  operation.amount = amount.value;
  if (const std::optional<std::int64_t> number = recordNumberAt(row, columns.id)) {
    operation.number = *number;
    operation.numbered = true;
  }
  statement.cashOperations.push_back(std::move(operation));
}

// The history sheets as streams of rows: the records are made as the rows
// come, and only the first rows are kept, for the account block.
struct ClosedSheetRows {
  Statement& statement;
  SheetSource source;
  ClosedColumns columns{};
  RowReading reading{source.date1904};
  HeaderedRows rows{kPositionHeaderText, kPositionFallbackHeaderText,
                    [this](const SheetRow& header) { columns = mapColumns(header, kClosedColumnTitles); },
                    [this](std::size_t index, const SheetRow& row) {
                      readClosedPosition(index, row, columns, reading, statement);
                    },
                    [this] {
                      statement.closedPositions.clear();
                      reading.unreadable = {};
                    }};
  AccountCurrency currency{};
  AccountHolder holder{};

  void reserveRecords(std::size_t count) { statement.closedPositions.reserve(count); }

  void finish(std::size_t tableRows) {
    const SheetTable head = headOfTable(rows, tableRows);
    readHeaderFigures(head, statement);
    currency = readAccountCurrency(head);
    holder = readAccountHolder(head);
    reportUnreadableRows(reading.unreadable, source.name, statement);
  }
};

struct CashSheetRows {
  Statement& statement;
  SheetSource source;
  CashColumns columns{};
  RowReading reading{source.date1904};
  HeaderedRows rows{kCashHeaderText, u"",
                    [this](const SheetRow& header) { columns = mapColumns(header, kCashColumnTitles); },
                    [this](std::size_t index, const SheetRow& row) {
                      readCashOperation(index, row, columns, reading, statement);
                    },
                    [this] {
                      statement.cashOperations.clear();
                      reading.unreadable = {};
                    }};
  AccountCurrency currency{};
  AccountHolder holder{};

  void reserveRecords(std::size_t count) { statement.cashOperations.reserve(count); }

  void finish(std::size_t tableRows) {
    const SheetTable head = headOfTable(rows, tableRows);
    currency = readAccountCurrency(head);
    holder = readAccountHolder(head);
    reportUnreadableRows(reading.unreadable, source.name, statement);
  }
};

std::ptrdiff_t findSheet(const Workbook& workbook, std::u16string_view name) {
  for (std::size_t i = 0; i < workbook.sheetNames.size(); ++i) {
    if (workbook.sheetNames[i] == name) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// The closed-position sheet's block names the account's currency; when it has
// no "Currency" label, the cash sheet's block, which exports write the same way.
void settleAccountCurrency(const AccountCurrency& closed, const AccountCurrency& cash,
                           Statement& statement) {
  const AccountCurrency& named = closed.labelled ? closed : cash;
  statement.currency = named.code;
  statement.unrecognisedCurrency = named.unrecognised;
}

// Each of the account block's two names from the closed-position sheet, else from the cash sheet's.
void settleAccountHolder(const AccountHolder& closed, const AccountHolder& cash, Statement& statement) {
  statement.accountNumber = closed.accountNumber.empty() ? cash.accountNumber : closed.accountNumber;
  statement.owner = closed.owner.empty() ? cash.owner : closed.owner;
}

// The export date tells which of two exports of an account is the newer one,
// so it is taken from the sheet's name also when the sheet is left unread.
void noteExportDate(const Workbook& workbook, Statement& statement) {
  if (statement.exportYear != 0) return;
  const std::ptrdiff_t open = findOpenPositionSheet(workbook);
  if (open < 0) return;
  const CalendarDate date = exportDateFromSheetName(workbook.sheetNames[static_cast<std::size_t>(open)]);
  statement.exportYear = date.year;
  statement.exportMonth = date.month;
  statement.exportDay = date.day;
}

// The share of the import each step ends at: the file is read, the workbook
// opened, then the sheets, each by the size of its compressed part.
constexpr int kFileReadPercent = 2;
constexpr int kWorkbookOpenPercent = 4;
constexpr int kSheetsReadPercent = 98;

struct ProgressSteps {
  const ImportProgress& progress;
  bool stopped = false;
  int reached = 0;

  // False once the caller asked to stop. The share told never falls, also
  // when a sheet is read a second time.
  bool reach(int percent) {
    reached = std::max(reached, percent);
    if (!stopped && progress) stopped = !progress(reached);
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
  int end = 0;
};

SheetSource sourceOf(const Workbook& workbook, std::ptrdiff_t index) {
  if (index < 0) return {};
  return {workbook.sheetNames[static_cast<std::size_t>(index)], workbook.date1904};
}

// The progress of a streamed sheet runs through its span by the share of the
// part's bytes read, each piece a chance to stop.
std::function<bool(std::uint64_t done, std::uint64_t total)> spanProgress(ProgressSteps& steps, SheetSpan span) {
  return [&steps, span](std::uint64_t done, std::uint64_t total) {
    const std::uint64_t share = total == 0 ? 1 : total;
    return steps.reach(span.start + static_cast<int>(static_cast<std::uint64_t>(span.end - span.start) *
                                                     std::min(done, share) / share));
  };
}

// A sheet that the workbook does not list contributes nothing; one that it
// lists but that cannot be read gives its fault, since the figures would
// otherwise be computed without its records.
template <typename SheetRows>
ReadFault readSheetRows(const Workbook& workbook, std::ptrdiff_t index, SheetRows& sheet,
                        const ImportOptions& options, ProgressSteps& steps, SheetSpan span) {
  SheetRowHandler handler;
  handler.restart = [&] { restartRows(sheet.rows); };
  // The records are reserved once, after the first piece, for as many as the
  // sheet's rows per byte promise: they are then made in place rather than
  // moved to ever larger buffers, each touching fresh memory.
  std::size_t rowsTaken = 0;
  bool reserved = false;
  handler.row = [&](std::size_t row, const SheetRow& cells) {
    ++rowsTaken;
    takeRow(sheet.rows, row, cells);
  };
  handler.progress = [&, progress = spanProgress(steps, span)](std::uint64_t done, std::uint64_t total) {
    if (!reserved) {
      reserved = true;
      sheet.reserveRecords(expectedSheetRows(rowsTaken, done, total));
    }
    return progress(done, total);
  };
  std::size_t tableRows = 0;
  const auto sheetIndex = static_cast<std::size_t>(index);
  const ReadFault fault = options.rows ? options.rows(workbook, sheetIndex, handler, tableRows)
                                       : workbook.streamSheet(sheetIndex, handler, tableRows);
  if (fault != ReadFault::None) return fault;
  sheet.finish(tableRows);
  return steps.reachOrStop(span.end);
}

template <typename SheetRows>
ReadFault readHistorySheet(const Workbook& workbook, std::ptrdiff_t index, SheetRows& sheet,
                           const ImportOptions& options, ProgressSteps& steps, SheetSpan span) {
  if (index < 0) return steps.reachOrStop(span.end);
  return readSheetRows(workbook, index, sheet, options, steps, span);
}

ReadFault readOpenSheet(const Workbook& workbook, std::ptrdiff_t index, Statement& statement,
                        const ImportOptions& options, ProgressSteps& steps, SheetSpan span) {
  if (index < 0) return ReadFault::None;  // no sheet to read: no step either
  OpenSheetRows open{statement, sourceOf(workbook, index)};
  return readSheetRows(workbook, index, open, options, steps, span);
}

// The first fault of a sequence of steps, which stops at it.
ReadFault firstFault(std::initializer_list<std::function<ReadFault()>> steps) {
  for (const auto& step : steps) {
    if (const ReadFault fault = step(); fault != ReadFault::None) return fault;
  }
  return ReadFault::None;
}

// The spans of the three sheets, in the order they are read, shared out by
// the sizes of their parts; an empty or missing part still takes a step.
struct SheetSpans {
  SheetSpan closed;
  SheetSpan cash;
  SheetSpan open;
};

SheetSpans spansOf(const Workbook& workbook, std::ptrdiff_t closed, std::ptrdiff_t cash,
                   std::ptrdiff_t open) {
  const std::uint64_t sizes[] = {sheetPartSize(workbook, closed) + 1, sheetPartSize(workbook, cash) + 1,
                                 open < 0 ? 0 : sheetPartSize(workbook, open) + 1};
  const std::uint64_t total = sizes[0] + sizes[1] + sizes[2];
  const std::uint64_t rest = kSheetsReadPercent - kWorkbookOpenPercent;
  const int closedEnd = kWorkbookOpenPercent + static_cast<int>(rest * sizes[0] / total);
  const int cashEnd = kWorkbookOpenPercent + static_cast<int>(rest * (sizes[0] + sizes[1]) / total);
  return {{kWorkbookOpenPercent, closedEnd}, {closedEnd, cashEnd}, {cashEnd, kSheetsReadPercent}};
}

Statement loadStatementUnguarded(std::vector<std::uint8_t> bytes, ProgressSteps& steps,
                                  const ImportOptions& options) {
  Workbook workbook;
  // A long shared string part is a chance to stop too.
  const ReadFault opened = workbook.loadBytes(std::move(bytes), [&] { return steps.reach(kFileReadPercent); });
  if (opened != ReadFault::None) return failedStatement(opened);
  if (!steps.reach(kWorkbookOpenPercent)) return failedStatement(ReadFault::Stopped);
  const std::ptrdiff_t closed = findSheet(workbook, kClosedSheetName);
  const std::ptrdiff_t cash = findSheet(workbook, kCashSheetName);
  const std::ptrdiff_t open = options.openPositions ? findOpenPositionSheet(workbook) : -1;
  const SheetSpans spans = spansOf(workbook, closed, cash, open);
  Statement statement;
  ClosedSheetRows closedRows{statement, sourceOf(workbook, closed)};
  CashSheetRows cashRows{statement, sourceOf(workbook, cash)};
  const ReadFault fault = firstFault({
      [&] { return readHistorySheet(workbook, closed, closedRows, options, steps, spans.closed); },
      [&] { return readHistorySheet(workbook, cash, cashRows, options, steps, spans.cash); },
      [&] { return readOpenSheet(workbook, open, statement, options, steps, spans.open); },
      [&] { return steps.reachOrStop(100); },
  });
  if (fault != ReadFault::None) return failedStatement(fault);
  settleAccountCurrency(closedRows.currency, cashRows.currency, statement);
  settleAccountHolder(closedRows.holder, cashRows.holder, statement);
  noteExportDate(workbook, statement);
  // Without records the statement stays one of no data, but the figures read
  // stay as they always have.
  if (!statement.closedPositions.empty() || !statement.cashOperations.empty()) statement.fault = ReadFault::None;
  return statement;
}

Statement loadStatementGuarded(std::vector<std::uint8_t> bytes, ProgressSteps& steps,
                                const ImportOptions& options) {
  // A workbook too big for memory must end as a message, not as an exception
  // in the caller's window procedure or console loop.
  try {
    return loadStatementUnguarded(std::move(bytes), steps, options);
  } catch (const std::exception&) {
    return failedStatement(ReadFault::OutOfMemory);
  }
}

}  // namespace

// A failed import keeps nothing of what was read before the fault.
Statement failedStatement(ReadFault fault) {
  Statement failed;
  failed.fault = fault;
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
  return loadStatementGuarded(std::move(bytes), steps, ImportOptions{});
}

Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportProgress& progress) {
  return loadStatement(std::move(bytes), ImportOptions{}, progress);
}

Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportOptions& options,
                        const ImportProgress& progress) {
  ProgressSteps steps{progress};
  if (!steps.reach(0)) return failedStatement(ReadFault::Stopped);
  return loadStatementGuarded(std::move(bytes), steps, options);
}
