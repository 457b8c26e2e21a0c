#pragma once
// The user's text for each way a workbook can fail to give a statement.
#include <string>
#include <string_view>

#include "statement/records.h"
#include "xlsx/read_fault.h"

// Empty for None; the no-data text for a workbook without history records;
// the cannot-open text for every other fault.
std::u16string_view readFaultText(ReadFault fault);
// The text of why the statement is not loaded; empty when it is.
std::u16string statementError(const Statement& statement);
