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

struct OpenColumns {
  int position = -1;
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

OpenColumns mapOpenColumns(const SheetRow& headerRow) {
  const ColumnMap map = buildColumnMap(headerRow);
  OpenColumns columns;
  columns.position = findColumn(map, std::u16string(kPositionHeaderText));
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

std::int32_t digitsValue(std::u16string_view digits) {
  std::int32_t value = 0;
  for (const char16_t d : digits) value = value * 10 + (d - u'0');
  return value;
}

// What reading the sheet's rows needs besides their cells.
struct OpenRowReading {
  bool date1904 = false;
  UnreadableTally unreadable{};
};

// A row is a position when it has a position number or an open date; a sheet
// without a "Position" column marks its positions by their symbol instead.
bool isOpenDataRow(const SheetRow& row, const OpenColumns& columns, const DateCell& date) {
  if (date.state != DateState::Absent || hasNumberAt(row, columns.position)) return true;
  return columns.position < 0 && !textAt(row, columns.symbol).empty();
}

void readOpenPosition(std::size_t index, const SheetRow& row, const OpenColumns& columns,
                      OpenRowReading& reading, Statement& statement) {
  if (row.empty()) return;
  const DateCell date = dateAt(row, columns.openTime, reading.date1904);
  // A row without a position number or an open date (a total, a note) is no position.
  if (!isOpenDataRow(row, columns, date)) return;
  const AmountCell amounts[] = {amountAt(row, columns.volume),        amountAt(row, columns.openPrice),
                                amountAt(row, columns.marketPrice),   amountAt(row, columns.purchaseValue),
                                amountAt(row, columns.commission),    amountAt(row, columns.swap),
                                amountAt(row, columns.grossPnl)};
  // Without an "Open time" column no row has a date, and none is made up.
  const bool dateRead = date.state == DateState::Read || (date.state == DateState::Absent && columns.openTime < 0);
  bool amountsRead = true;
  for (const AmountCell& amount : amounts) amountsRead = amountsRead && amount.readable;
  if (!dateRead || !amountsRead) {
    tallyUnreadableRow(reading.unreadable, index + 1);
    return;
  }

  OpenPosition position;
  position.symbol = textAt(row, columns.symbol);
  position.type = textAt(row, columns.type);
  position.volume = amounts[0].value;
  position.year = date.date.year;
  position.month = date.date.month;
  position.day = date.date.day;
  position.openPrice = amounts[1].value;
  position.marketPrice = amounts[2].value;
  position.purchaseValue = amounts[3].value;
  position.commission = amounts[4].value;
  position.swap = amounts[5].value;
  position.grossPnl = amounts[6].value;
  statement.openPositions.push_back(std::move(position));
}

// The columns the tab cannot do without, the first missing one named, and
// those whose cells it leaves empty when they are missing. A sheet without a
// header row has none of them.
void noteOpenColumns(const OpenColumns& columns, Statement& statement) {
  statement.openPositionsMissingColumn = columns.symbol < 0     ? u"Symbol"
                                         : columns.grossPnl < 0 ? u"Gross P/L"
                                                                : u"";
  statement.openHasVolume = columns.volume >= 0;
  statement.openHasOpenPrice = columns.openPrice >= 0;
  statement.openHasMarketPrice = columns.marketPrice >= 0;
}

void setExportDate(const Workbook& workbook, std::ptrdiff_t index, Statement& statement) {
  const CalendarDate exportDate =
      exportDateFromSheetName(workbook.sheetNames[static_cast<std::size_t>(index)]);
  statement.exportYear = exportDate.year;
  statement.exportMonth = exportDate.month;
  statement.exportDay = exportDate.day;
}

}  // namespace

std::ptrdiff_t findOpenPositionSheet(const Workbook& workbook) {
  for (std::size_t i = 0; i < workbook.sheetNames.size(); ++i) {
    if (workbook.sheetNames[i].starts_with(kOpenPositionSheetPrefix)) {
      return static_cast<std::ptrdiff_t>(i);
    }
  }
  return -1;
}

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
  if (date.year == 0 || !isValidDate(date.year, date.month, date.day)) return {};
  return date;
}

void readOpenPositions(const SheetTable& table, Statement& statement, const SheetSource& source) {
  statement.openPositionsRead = true;
  const std::ptrdiff_t headerIndex = findPositionHeaderRow(table);
  const OpenColumns columns =
      headerIndex < 0 ? OpenColumns{} : mapOpenColumns(table[static_cast<std::size_t>(headerIndex)]);
  noteOpenColumns(columns, statement);
  if (headerIndex < 0) return;
  OpenRowReading reading{source.date1904};
  for (std::size_t i = static_cast<std::size_t>(headerIndex) + 1; i < table.size(); ++i) {
    readOpenPosition(i, table[i], columns, reading, statement);
  }
  reportUnreadableRows(reading.unreadable, source.name, statement);
}

ReadFault importOpenPositionSheet(const Workbook& workbook, Statement& statement) {
  const std::ptrdiff_t index = findOpenPositionSheet(workbook);
  if (index < 0) return ReadFault::None;
  SheetTable table;
  if (const ReadFault fault = workbook.readSheet(static_cast<std::size_t>(index), table); fault != ReadFault::None)
    return fault;
  setExportDate(workbook, index, statement);
  readOpenPositions(table, statement, {workbook.sheetNames[static_cast<std::size_t>(index)], workbook.date1904});
  return ReadFault::None;
}

ReadFault streamOpenPositionSheet(const Workbook& workbook, Statement& statement,
                                  const SheetProgress& progress) {
  const std::ptrdiff_t index = findOpenPositionSheet(workbook);
  if (index < 0) return ReadFault::None;
  OpenColumns columns;
  OpenRowReading reading{workbook.date1904};
  const auto forgetRecords = [&] {
    statement.openPositions.clear();
    reading.unreadable = {};
  };
  HeaderedRows rows{kPositionHeaderText, kPositionFallbackHeaderText,
                    [&](const SheetRow& header) {
                      columns = mapOpenColumns(header);
                      forgetRecords();
                    },
                    [&](std::size_t row, const SheetRow& cells) {
                      readOpenPosition(row, cells, columns, reading, statement);
                    }};
  SheetRowHandler handler;
  handler.restart = [&] {
    restartRows(rows);
    columns = OpenColumns{};
    forgetRecords();
  };
  handler.row = [&](std::size_t row, const SheetRow& cells) { takeRow(rows, row, cells); };
  handler.progress = progress;
  std::size_t tableRows = 0;
  if (const ReadFault fault = workbook.streamSheet(static_cast<std::size_t>(index), handler, tableRows);
      fault != ReadFault::None) {
    forgetRecords();
    return fault;
  }
  setExportDate(workbook, index, statement);
  noteOpenColumns(columns, statement);
  reportUnreadableRows(reading.unreadable, workbook.sheetNames[static_cast<std::size_t>(index)], statement);
  statement.openPositionsRead = true;
  return ReadFault::None;
}
