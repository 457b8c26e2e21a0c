#pragma once
// Reads the open-position sheet ("OPEN POSITION" and the export date) into a Statement.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "statement/import.h"
#include "statement/records.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

inline constexpr std::u16string_view kOpenPositionSheetPrefix = u"OPEN POSITION";

// The first listed sheet whose name starts with the prefix (exact letters); -1 when none.
std::ptrdiff_t findOpenPositionSheet(const Workbook& workbook);

// The date that the digits of the sheet's name spell as DDMMYYYY; year 0 when
// they are not eight digits or form no valid date.
CalendarDate exportDateFromSheetName(std::u16string_view name);

// How much of a sheet's part is read; answering false stops the read.
using SheetProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Appends one OpenPosition per position row below the header row (the first
// with "Position", else the first with "Gross P/L"), columns found by their
// header names, by the cell rules of the history sheets: a data row whose open
// date or an amount cannot be read is skipped and counted. Without an "Open
// time" column the rows with a position number have no date (year 0). Notes
// the columns the sheet lacks and marks it as read.
void readOpenPositions(const SheetTable& table, Statement& statement, const SheetSource& source = {});

// A workbook without the sheet is no error and leaves the statement as it is;
// the sheet's fault when it is listed but cannot be read, as for the history sheets.
ReadFault importOpenPositionSheet(const Workbook& workbook, Statement& statement);
// The same with the sheet read as a stream of rows; Stopped when `progress`
// asked to stop, which leaves no open position in the statement.
ReadFault streamOpenPositionSheet(const Workbook& workbook, Statement& statement,
                                  const SheetProgress& progress = {});
