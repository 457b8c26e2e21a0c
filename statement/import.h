#pragma once
// Turns the broker's account-history workbook into a Statement.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "statement/records.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

using ColumnMap = std::unordered_map<std::u16string, int>;

// Told the share of the import done, 0 to 100, as the file and its sheets are
// read; answering false stops the import, which then fails as a file that
// cannot be opened. An empty one is never called.
using ImportProgress = std::function<bool(int percent)>;

// How the sheets are read: as streams of rows, which the import turns into
// records as they come (the way of the functions below), or whole into
// tables first, the way kept to check the other against.
enum class SheetReading { kStreamed, kTables };

struct ImportOptions {
  // The open-position sheet is read too; the console, which shows nothing of
  // it, leaves it unread, so that neither its size nor its damage matters there.
  bool openPositions = true;
  SheetReading reading = SheetReading::kStreamed;
};

Statement loadStatement(const std::u16string& path, const ImportProgress& progress = {});
// The same on the bytes of a workbook file already in memory.
Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportProgress& progress = {});
Statement loadStatement(std::vector<std::uint8_t> bytes, SheetReading reading);
Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportOptions& options,
                        const ImportProgress& progress = {});
// The statement of a read that failed before the import: `fault` and its text.
Statement failedStatement(ReadFault fault);

// Where a table's rows come from: the sheet's name, under which the rows that
// cannot be read are reported, and the workbook's date system.
struct SheetSource {
  std::u16string_view name;
  bool date1904 = false;
};

// The records and account figures of one whole sheet; the currency, which
// takes both sheets' blocks, is left to loadStatement. Each data row (one
// with a number in its "Position" or "ID" column, or with a date) whose date
// or an amount cannot be read exactly is skipped and counted in the
// statement's unreadableRows; rows with neither (a total, a note) are
// skipped silently.
void readClosedPositions(const SheetTable& table, Statement& statement, const SheetSource& source = {});
void readCashOperations(const SheetTable& table, Statement& statement, const SheetSource& source = {});
ColumnMap buildColumnMap(const SheetRow& headerRow);
int findColumn(const ColumnMap& map, const std::u16string& name);  // -1 when missing
