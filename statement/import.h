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

Statement loadStatement(const std::u16string& path, const ImportProgress& progress = {});
// The same on the bytes of a workbook file already in memory.
Statement loadStatement(std::vector<std::uint8_t> bytes, const ImportProgress& progress = {});
// How the sheets are read: as streams of rows, which the import turns into
// records as they come (the way of the functions above), or whole into
// tables first, the way kept to check the other against.
enum class SheetReading { kStreamed, kTables };
Statement loadStatement(std::vector<std::uint8_t> bytes, SheetReading reading);
// The statement of a read that failed before the import: `fault` and its text.
Statement failedStatement(ReadFault fault);
// The records and account figures of one whole sheet; the currency, which
// takes both sheets' blocks, is left to loadStatement.
void readClosedPositions(const SheetTable& table, Statement& statement);
void readCashOperations(const SheetTable& table, Statement& statement);
ColumnMap buildColumnMap(const SheetRow& headerRow);
int findColumn(const ColumnMap& map, const std::u16string& name);  // -1 when missing
