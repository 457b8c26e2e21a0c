#pragma once
// The import with its sheets' rows taken from whole tables, and every field of a Statement as text, to compare readings.
#include <cstddef>
#include <string>

#include "statement/import.h"

// The rows of readSheet's whole table, in order, to the same row handler the
// stream feeds: a reading of the sheet that shares none of the stream's code.
ReadFault wholeTableRows(const Workbook& workbook, std::size_t sheet, const SheetRowHandler& handler,
                         std::size_t& tableRows);

// The options with the rows taken from whole tables.
ImportOptions fromWholeTables(ImportOptions options = {});

// Every field of every record, the doubles by their bits, and the account
// figures and notes: two statements that differ anywhere describe apart.
std::string describeStatement(const Statement& s);
