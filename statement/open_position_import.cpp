// The open-position sheet: its place in the workbook, its export date and its rows.
#include "statement/open_position_import.h"

#include <cstdint>
#include <string>
#include <utility>

#include "statement/column_titles.h"
#include "statement/sheet_cells.h"
#include "text/calendar.h"

namespace {

constexpr ColumnTitle<OpenColumns> kOpenColumnTitles[] = {
    {kPositionHeaderText, &OpenColumns::position},       {u"Symbol", &OpenColumns::symbol},
    {u"Type", &OpenColumns::type},                       {u"Volume", &OpenColumns::volume},
    {u"Open time", &OpenColumns::openTime},              {u"Open price", &OpenColumns::openPrice},
    {u"Market price", &OpenColumns::marketPrice},        {u"Purchase value", &OpenColumns::purchaseValue},
    {u"Commission", &OpenColumns::commission},           {u"Swap", &OpenColumns::swap},
    {u"Gross P/L", &OpenColumns::grossPnl},
};

// Takes digits only, and few enough to fit 32 bits; the callers pass two or four. "2024" builds up
// as 2, 20, 202, 2024.
std::int32_t digitsValue(std::u16string_view digits) {
  std::int32_t value = 0;
  for (const char16_t d : digits) value = value * 10 + (d - u'0');
  return value;
}

// A row is a position when it has a position number or an open date; a sheet
// without a "Position" column marks its positions by their symbol instead.
bool isOpenDataRow(const SheetRow& row, const OpenColumns& columns, const DateCell& date) {
  if (date.state != DateState::Absent || hasNumberAt(row, columns.position)) return true;
  return columns.position < 0 && !textAt(row, columns.symbol).empty();
}

void readOpenPosition(std::size_t index, const SheetRow& row, const OpenColumns& columns,
                      RowReading& reading, Statement& statement) {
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

void setExportDate(std::u16string_view sheetName, Statement& statement) {
  const CalendarDate exportDate = exportDateFromSheetName(sheetName);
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

void OpenSheetRows::takeHeader(const SheetRow& header) { columns = mapColumns(header, kOpenColumnTitles); }

void OpenSheetRows::takeRecord(std::size_t index, const SheetRow& row) {
  readOpenPosition(index, row, columns, reading, statement);
}

// A sheet read again may have no header at all: then it has none of the columns.
void OpenSheetRows::forget() {
  columns = OpenColumns{};
  statement.openPositions.clear();
  reading.unreadable = {};
}

void OpenSheetRows::finish(std::size_t) {
  setExportDate(source.name, statement);
  noteOpenColumns(columns, statement);
  reportUnreadableRows(reading.unreadable, source.name, statement);
  statement.openPositionsRead = true;
}
