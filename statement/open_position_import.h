#pragma once
// Reads the open-position sheet ("OPEN POSITION" and the export date) into a Statement.
#include <cstddef>
#include <string_view>

#include "statement/records.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

inline constexpr std::u16string_view kOpenPositionSheetPrefix = u"OPEN POSITION";

// The first listed sheet whose name starts with the prefix (exact letters); -1 when none.
std::ptrdiff_t findOpenPositionSheet(const Workbook& workbook);

// The date that the digits of the sheet's name spell as DDMMYYYY; year 0 when
// they are not eight digits or form no valid date.
CalendarDate exportDateFromSheetName(std::u16string_view name);

// Appends one OpenPosition per row with a numeric "Open time" below the header
// row (the first with "Position", else the first with "Gross P/L"), columns
// found by their header names; marks the sheet as read.
void readOpenPositions(const SheetTable& table, Statement& statement);

// A workbook without the sheet is no error and leaves the statement as it is;
// the sheet's fault when it is listed but cannot be read, as for the history sheets.
ReadFault importOpenPositionSheet(const Workbook& workbook, Statement& statement);
// The same with the sheet read as a stream of rows.
ReadFault streamOpenPositionSheet(const Workbook& workbook, Statement& statement);
