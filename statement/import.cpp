#include "statement/import.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "statement/account_currency.h"
#include "statement/open_position_import.h"
#include "statement/sheet_cells.h"
#include "text/format.h"

namespace {

constexpr std::u16string_view kClosedSheetName = u"CLOSED POSITION HISTORY";
constexpr std::u16string_view kCashSheetName = u"CASH OPERATION HISTORY";

constexpr std::u16string_view kCannotOpenText = u"Nie można otworzyć pliku XLSX.";
constexpr std::u16string_view kNoDataText = u"Brak danych — sprawdź czy to poprawny eksport QVM.";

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

std::ptrdiff_t findClosedHeaderRow(const SheetTable& table) {
  const std::ptrdiff_t byPosition = findRowWithText(table, u"Position");
  if (byPosition >= 0) return byPosition;
  return findRowWithText(table, u"Gross P/L");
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

std::ptrdiff_t findSheet(const Workbook& workbook, std::u16string_view name) {
  for (std::size_t i = 0; i < workbook.sheetNames.size(); ++i) {
    if (workbook.sheetNames[i] == name) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

using SheetImport = void (*)(const SheetTable&, Statement&);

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
// lists but that cannot be read gives false, since the figures would
// otherwise be computed without its records. Its table is freed on return.
bool importSheet(const Workbook& workbook, std::ptrdiff_t index, SheetImport import,
                 Statement& statement, ProgressSteps& steps, SheetSpan span) {
  if (index < 0) return steps.reach(span.end);
  SheetTable table;
  if (!workbook.loadSheet(static_cast<std::size_t>(index), table)) return false;
  if (!steps.reach(span.cellsRead)) return false;
  import(table, statement);
  return steps.reach(span.end);
}

Statement cannotOpen() {
  Statement failed;
  failed.error = kCannotOpenText;
  return failed;
}

Statement loadStatementUnguarded(std::vector<std::uint8_t> bytes, ProgressSteps& steps) {
  Workbook workbook;
  if (!workbook.openBytes(std::move(bytes))) return cannotOpen();
  if (!steps.reach(kWorkbookOpenPercent)) return cannotOpen();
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
  if (!importSheet(workbook, closed, readClosedPositions, statement, steps,
                   spanOf(kWorkbookOpenPercent, closedEnd)) ||
      !importSheet(workbook, cash, readCashOperations, statement, steps,
                   spanOf(closedEnd, kHistorySheetsPercent)) ||
      !importOpenPositionSheet(workbook, statement) || !steps.reach(100)) {
    return cannotOpen();
  }
  if (statement.closedPositions.empty() && statement.cashOperations.empty()) {
    statement.error = kNoDataText;
  } else {
    statement.ok = true;
  }
  return statement;
}

Statement loadStatementGuarded(std::vector<std::uint8_t> bytes, ProgressSteps& steps) {
  // A workbook too big for memory must end as a message, not as an exception
  // in the caller's window procedure or console loop.
  try {
    return loadStatementUnguarded(std::move(bytes), steps);
  } catch (const std::exception&) {
    return cannotOpen();
  }
}

}  // namespace

// A file that cannot be read leaves the bytes empty, which no workbook opens.
Statement loadStatement(const std::u16string& path, const ImportProgress& progress) {
  ProgressSteps steps{progress};
  if (!steps.reach(0)) return cannotOpen();
  std::vector<std::uint8_t> bytes;
  try {
    readWholeFile(path, bytes);
  } catch (const std::exception&) {
    return cannotOpen();
  }
  if (!steps.reach(kFileReadPercent)) return cannotOpen();
  return loadStatementGuarded(std::move(bytes), steps);
}

Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportProgress& progress) {
  ProgressSteps steps{progress};
  if (!steps.reach(0)) return cannotOpen();
  return loadStatementGuarded(std::move(bytes), steps);
}

void readClosedPositions(const SheetTable& table, Statement& statement) {
  readHeaderFigures(table, statement);
  statement.currency = readAccountCurrency(table);

  const std::ptrdiff_t headerIndex = findClosedHeaderRow(table);
  if (headerIndex < 0) return;
  const ClosedColumns columns = mapClosedColumns(table[static_cast<std::size_t>(headerIndex)]);

  for (std::size_t i = static_cast<std::size_t>(headerIndex) + 1; i < table.size(); ++i) {
    const SheetRow& row = table[i];
    if (row.empty()) continue;
    const CalendarDate date = closedPositionDate(row, columns);
    if (date.year == 0) continue;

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
}

void readCashOperations(const SheetTable& table, Statement& statement) {
  const std::ptrdiff_t headerIndex = findRowWithText(table, u"Type");
  if (headerIndex < 0) return;
  const CashColumns columns = mapCashColumns(table[static_cast<std::size_t>(headerIndex)]);

  for (std::size_t i = static_cast<std::size_t>(headerIndex) + 1; i < table.size(); ++i) {
    const SheetRow& row = table[i];
    if (row.empty()) continue;
    const CalendarDate date = cashOperationDate(row, columns);
    if (date.year == 0) continue;

    CashOperation operation;
    operation.year = date.year;
    operation.month = date.month;
    operation.day = date.day;
    operation.type = textAt(row, columns.type);
    operation.symbol = textAt(row, columns.symbol);
    operation.amount = numberAt(row, columns.amount);
    statement.cashOperations.push_back(std::move(operation));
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
