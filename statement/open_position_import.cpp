// The open-position sheet: its place in the workbook, its export date and its rows.
#include "statement/open_position_import.h"

#include <cstdint>
#include <string>
#include <utility>

#include "statement/headered_rows.h"
#include "statement/import.h"
#include "statement/sheet_cells.h"
#include "text/calendar.h"

namespace {

// Places of the columns in a row, counted from 0; -1 stays where the header lacks the name.
struct OpenColumns {
  int symbol = -1;
  int type = -1;
  int volume = -1;
  int openTime = -1;
  int openPrice = -1;
  int marketPrice = -1;
  int purchaseValue = -1;
  int commission = -1;
  int swap = -1;
  int grossPnl = -1;
};

// Names must match the header cell exactly, case and blanks included, or the column stays at -1.
OpenColumns mapOpenColumns(const SheetRow& headerRow) {
  const ColumnMap map = buildColumnMap(headerRow);
  OpenColumns columns;
  columns.symbol = findColumn(map, u"Symbol");
  columns.type = findColumn(map, u"Type");
  columns.volume = findColumn(map, u"Volume");
  columns.openTime = findColumn(map, u"Open time");
  columns.openPrice = findColumn(map, u"Open price");
  columns.marketPrice = findColumn(map, u"Market price");
  columns.purchaseValue = findColumn(map, u"Purchase value");
  columns.commission = findColumn(map, u"Commission");
  columns.swap = findColumn(map, u"Swap");
  columns.grossPnl = findColumn(map, u"Gross P/L");
  return columns;
}

// Takes digits only, and few enough to fit 32 bits; the callers pass two or four. "2024" builds up
// as 2, 20, 202, 2024.
std::int32_t digitsValue(std::u16string_view digits) {
  std::int32_t value = 0;
  for (const char16_t d : digits) value = value * 10 + (d - u'0');
  return value;
}

void readOpenPosition(const SheetRow& row, const OpenColumns& columns, Statement& statement) {
  // A row without an open date (a total, a note) is no position.
  double serial = 0;
  if (!numericSerialAt(row, columns.openTime, serial)) return;
  const CalendarDate date = serialToDate(serial);
  // Year 0 stands for no date, so such a row is dropped like one without a serial.
  if (date.year == 0) return;

  OpenPosition position;
  position.symbol = textAt(row, columns.symbol);
  position.type = textAt(row, columns.type);
  position.volume = numberAt(row, columns.volume);
  position.year = date.year;
  position.month = date.month;
  position.day = date.day;
  position.openPrice = numberAt(row, columns.openPrice);
  position.marketPrice = numberAt(row, columns.marketPrice);
  position.purchaseValue = numberAt(row, columns.purchaseValue);
  position.commission = numberAt(row, columns.commission);
  position.swap = numberAt(row, columns.swap);
  position.grossPnl = numberAt(row, columns.grossPnl);
  statement.openPositions.push_back(std::move(position));
}

// The index must be one that was found: -1 would be cast to a huge position in sheetNames. A name
// without a valid date stores year 0.
void setExportDate(const Workbook& workbook, std::ptrdiff_t index, Statement& statement) {
  const CalendarDate exportDate =
      exportDateFromSheetName(workbook.sheetNames[static_cast<std::size_t>(index)]);
  statement.exportYear = exportDate.year;
  statement.exportMonth = exportDate.month;
  statement.exportDay = exportDate.day;
}

}  // namespace

// The first match in workbook order wins. Both importers take -1 as nothing to import, not as a
// fault.
std::ptrdiff_t findOpenPositionSheet(const Workbook& workbook) {
  for (std::size_t i = 0; i < workbook.sheetNames.size(); ++i) {
    if (workbook.sheetNames[i].starts_with(kOpenPositionSheetPrefix)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

// Digits are gathered from anywhere in the name and read as day, month, year: "31-12-2024" gives
// 31122024, then 31, 12 and 2024. Any further digit in the name makes the count wrong and gives no
// date.
CalendarDate exportDateFromSheetName(std::u16string_view name) {
  std::u16string digits;
  for (const char16_t c : name) {
    if (c >= u'0' && c <= u'9') digits.push_back(c);
    if (digits.size() > 8) return {};
  }
  if (digits.size() != 8) return {};
  const std::u16string_view all(digits);
  CalendarDate date;
  date.day = digitsValue(all.substr(0, 2));
  date.month = digitsValue(all.substr(2, 2));
  date.year = digitsValue(all.substr(4, 4));
  // Year 0 is refused here because callers read it as no date.
  if (date.year == 0 || !isValidDate(date.year, date.month, date.day)) return {};
  return date;
}

void readOpenPositions(const SheetTable& table, Statement& statement) {
  // Set before the header is looked for, so a sheet without one still counts as read, with no
  // positions.
  statement.openPositionsRead = true;
  const std::ptrdiff_t headerIndex = findPositionHeaderRow(table);
  if (headerIndex < 0) return;
  const OpenColumns columns = mapOpenColumns(table[static_cast<std::size_t>(headerIndex)]);

  for (std::size_t i = static_cast<std::size_t>(headerIndex) + 1; i < table.size(); ++i) {
    readOpenPosition(table[i], columns, statement);
  }
}

// The statement is touched only after the whole sheet has been read, so a fault leaves it as it
// was.
ReadFault importOpenPositionSheet(const Workbook& workbook, Statement& statement) {
  const std::ptrdiff_t index = findOpenPositionSheet(workbook);
  if (index < 0) return ReadFault::None;
  SheetTable table;
  if (const ReadFault fault = workbook.readSheet(static_cast<std::size_t>(index), table); fault != ReadFault::None)
    return fault;
  setExportDate(workbook, index, statement);
  readOpenPositions(table, statement);
  return ReadFault::None;
}

// Gives the records of importOpenPositionSheet without holding the table. On a fault, positions
// already added stay in the statement; loadStatementUnguarded then returns a failed statement in
// its place.
ReadFault streamOpenPositionSheet(const Workbook& workbook, Statement& statement) {
  const std::ptrdiff_t index = findOpenPositionSheet(workbook);
  if (index < 0) return ReadFault::None;
  // Shared by both callbacks below: onHeader fills it, and takeRow calls onRecord only after a
  // header, so no record is read with unset columns.
  OpenColumns columns;
  HeaderedRows rows{kPositionHeaderText, kPositionFallbackHeaderText,
                    [&](const SheetRow& header) {
                      columns = mapOpenColumns(header);
                      // Positions read under a fallback header used that header's columns, so they
                      // go when the main header takes over.
                      statement.openPositions.clear();
                    },
                    [&](const SheetRow& row) { readOpenPosition(row, columns, statement); }};
  SheetRowHandler handler;
  handler.restart = [&] {
    // Rows come again from the start, so keeping the earlier positions would double them. The old
    // columns can stay, as the next header replaces them before any record.
    restartRows(rows);
    statement.openPositions.clear();
  };
  handler.row = [&](std::size_t row, const SheetRow& cells) { takeRow(rows, row, cells); };
  // Needed by streamSheet but not used afterwards, since no account figures are taken from this
  // sheet's first rows.
  std::size_t tableRows = 0;
  if (const ReadFault fault = workbook.streamSheet(static_cast<std::size_t>(index), handler, tableRows);
      fault != ReadFault::None) {
    return fault;
  }
  setExportDate(workbook, index, statement);
  statement.openPositionsRead = true;
  return ReadFault::None;
}
