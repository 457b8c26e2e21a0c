#pragma once
// Reads the open-position sheet ("OPEN POSITION" and the export date) into a Statement.
#include <cstddef>
#include <string_view>

#include "statement/headered_rows.h"
#include "statement/records.h"
#include "statement/sheet_cells.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

inline constexpr std::u16string_view kOpenPositionSheetPrefix = u"OPEN POSITION";

// The first listed sheet whose name starts with the prefix (exact letters); -1 when none.
std::ptrdiff_t findOpenPositionSheet(const Workbook& workbook);

// The date that the digits of the sheet's name spell as DDMMYYYY; year 0 when
// they are not eight digits or form no valid date.
CalendarDate exportDateFromSheetName(std::u16string_view name);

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

// The sheet's rows as they come, one OpenPosition per position row below the
// header row (the first with "Position", else the first with "Gross P/L"),
// columns found by their header names, by the cell rules of the history
// sheets: a data row whose open date or an amount cannot be read is skipped
// and counted. Without an "Open time" column the rows with a position number
// have no date (year 0). A header found anew, or the sheet read again from
// its start, drops what the rows gave. `finish` sets the export date from
// the sheet's name, notes the columns the sheet lacks and marks it as read.
struct OpenSheetRows {
  Statement& statement;
  SheetSource source;
  OpenColumns columns{};
  RowReading reading{source.date1904};
  HeaderedRows rows{kPositionHeaderText, kPositionFallbackHeaderText,
                    [this](const SheetRow& header) { takeHeader(header); },
                    [this](std::size_t index, const SheetRow& row) { takeRecord(index, row); },
                    [this] { forget(); }};

  void takeHeader(const SheetRow& header);
  void takeRecord(std::size_t index, const SheetRow& row);
  void forget();
  void reserveRecords(std::size_t count) { statement.openPositions.reserve(count); }
  void finish(std::size_t tableRows);
};
