#pragma once
// Turns the broker's account-history workbook into a Statement.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "statement/records.h"
#include "text/calendar.h"
#include "xlsx/workbook.h"

using ColumnMap = std::unordered_map<std::u16string, int>;

Statement loadStatement(const std::u16string& path);
// The same on the bytes of a workbook file already in memory.
Statement loadStatement(std::vector<std::uint8_t> bytes);
void readClosedPositions(const SheetTable& table, Statement& statement);
void readCashOperations(const SheetTable& table, Statement& statement);
ColumnMap buildColumnMap(const SheetRow& headerRow);
int findColumn(const ColumnMap& map, const std::u16string& name);  // -1 when missing
