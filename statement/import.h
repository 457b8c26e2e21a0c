#pragma once
// Turns the broker's account-history workbook into a Statement.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "statement/records.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

using ColumnMap = std::unordered_map<std::u16string, int>;

Statement loadStatement(const std::u16string& path);
void readClosedPositions(const SheetTable& table, Statement& statement);
void readCashOperations(const SheetTable& table, Statement& statement);
ColumnMap buildColumnMap(const SheetRow& headerRow);
int findColumn(const ColumnMap& map, const std::u16string& name);  // -1 when missing
