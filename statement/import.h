#pragma once
// Turns the broker's account-history workbook into a Statement.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "statement/records.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

// Told the share of the import done, 0 to 100, as the file and its sheets are
// read; answering false stops the import, which then fails as a file that
// cannot be opened. An empty one is never called.
using ImportProgress = std::function<bool(int percent)>;

// Hands the rows of one of the workbook's sheets to `handler` and tells the
// size of its table, as Workbook::streamSheet does.
using SheetRowSource = std::function<ReadFault(const Workbook& workbook, std::size_t sheet,
                                               const SheetRowHandler& handler, std::size_t& tableRows)>;

struct ImportOptions {
  // The open-position sheet is read too; the console, which shows nothing of
  // it, leaves it unread, so that neither its size nor its damage matters there.
  bool openPositions = true;
  // Where the sheets' rows come from: empty for Workbook::streamSheet. Each
  // sheet's rows reach the same records whatever hands them out, so another
  // source serves to check that stream against.
  SheetRowSource rows;
};

// The records and account figures of the two history sheets, whose rows are
// made into records as they come: each data row (one with a number in its
// "Position" or "ID" column, or with a date) whose date or an amount cannot
// be read exactly is skipped and counted in the statement's unreadableRows;
// rows with neither (a total, a note) are skipped silently. The open
// positions too, when the options ask for them and the workbook has the sheet.
Statement loadStatement(const std::u16string& path, const ImportProgress& progress = {});
// The same on the bytes of a workbook file already in memory.
Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportProgress& progress = {});
Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportOptions& options,
                        const ImportProgress& progress = {});
// The statement of a read that failed before the import: `fault` and its text.
Statement failedStatement(ReadFault fault);
