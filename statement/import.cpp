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

// A sheet that the workbook does not list contributes nothing; one that it
// lists but that cannot be read gives false, since the figures would
// otherwise be computed without its records. Its table is freed on return.
bool importSheet(const Workbook& workbook, std::u16string_view name, SheetImport import,
                 Statement& statement) {
  const std::ptrdiff_t index = findSheet(workbook, name);
  if (index < 0) return true;
  SheetTable table;
  if (!workbook.loadSheet(static_cast<std::size_t>(index), table)) return false;
  import(table, statement);
  return true;
}

Statement cannotOpen() {
  Statement failed;
  failed.error = kCannotOpenText;
  return failed;
}

Statement loadStatementUnguarded(std::vector<std::uint8_t> bytes) {
  Workbook workbook;
  if (!workbook.openBytes(std::move(bytes))) return cannotOpen();
  Statement statement;
  if (!importSheet(workbook, kClosedSheetName, readClosedPositions, statement) ||
      !importSheet(workbook, kCashSheetName, readCashOperations, statement) ||
      !importOpenPositionSheet(workbook, statement)) {
    return cannotOpen();
  }
  if (statement.closedPositions.empty() && statement.cashOperations.empty()) {
    statement.error = kNoDataText;
  } else {
    statement.ok = true;
  }
  return statement;
}

}  // namespace

// A file that cannot be read leaves the bytes empty, which no workbook opens.
Statement loadStatement(const std::u16string& path) {
  std::vector<std::uint8_t> bytes;
  try {
    readWholeFile(path, bytes);
  } catch (const std::exception&) {
    return cannotOpen();
  }
  return loadStatement(std::move(bytes));
}

Statement loadStatement(std::vector<std::uint8_t> bytes) {
  // A workbook too big for memory must end as a message, not as an exception
  // in the caller's window procedure or console loop.
  try {
    return loadStatementUnguarded(std::move(bytes));
  } catch (const std::exception&) {
    return cannotOpen();
  }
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
