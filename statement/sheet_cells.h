#pragma once
// Reading the cells of a sheet row by column (texts, amounts, dates) and counting the unreadable rows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "statement/records.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

// Null for a column that is missing (-1) or beyond the row's cells.
const Cell* cellAt(const SheetRow& row, int column);

// The cell's text whatever its kind; empty when there is no cell.
std::u16string textAt(const SheetRow& row, int column);

// A cell of an amount column: a finite number, or a text that is wholly one
// (readWholeAmount: "867,41", "-1 234.50"); an empty cell, a blank text or no
// cell at all is 0. Anything else (other text, an infinity, a NaN) cannot be
// read and gives no value.
struct AmountCell {
  bool readable = true;
  double value = 0;
};
AmountCell amountAt(const SheetRow& row, int column);

// A cell of a date column: a day serial of the workbook's date system, or a
// text of one of the written forms (readDateText: "2024-03-05 14:30:00",
// "05.03.2024"). Absent for an empty cell, a blank text or no cell;
// Unreadable for anything else, a serial out of the calendar's range included.
enum class DateState { Absent, Read, Unreadable };
struct DateCell {
  DateState state = DateState::Absent;
  CalendarDate date{};
};
DateCell dateAt(const SheetRow& row, int column, bool date1904);

// Whether the row holds a number in the column (the position's or the
// operation's number, which marks a data row), as a number or as a text.
bool hasNumberAt(const SheetRow& row, int column);

// The whole number in the column that names the record in every export of its
// account; nothing for an empty cell, a fraction or a number too big to be exact.
std::optional<std::int64_t> recordNumberAt(const SheetRow& row, int column);

// The data rows of one sheet that could not be read exactly, counted as they
// come; the first one's number in the sheet, from 1.
struct UnreadableTally {
  std::size_t count = 0;
  std::size_t firstRow = 0;
};
void tallyUnreadableRow(UnreadableTally& tally, std::size_t sheetRowNumber);
// What reading a sheet's rows needs besides their cells: the workbook's date
// system, and the tally of the rows that could not be read.
struct RowReading {
  bool date1904 = false;
  UnreadableTally unreadable{};
};

// Where a sheet's rows come from: the sheet's name, under which the rows that
// cannot be read are reported, and the workbook's date system.
struct SheetSource {
  std::u16string_view name;
  bool date1904 = false;
};

// Adds the sheet's entry to the statement when any row was skipped.
void reportUnreadableRows(const UnreadableTally& tally, std::u16string_view sheet,
                          Statement& statement);

// The header of a sheet of positions (closed or open, which share their first
// columns) is the row naming "Position", else the one naming "Gross P/L".
inline constexpr std::u16string_view kPositionHeaderText = u"Position";
inline constexpr std::u16string_view kPositionFallbackHeaderText = u"Gross P/L";
