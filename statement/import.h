#pragma once
// Turns the broker's account-history workbook into a Statement.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "statement/records.h"
#include "xlsx/workbook.h"

struct CalendarDate {
  std::int32_t year = 0;  // 0: no date
  std::int32_t month = 0;
  std::int32_t day = 0;
};

using ColumnMap = std::unordered_map<std::u16string, int>;

Statement loadStatement(const std::u16string& path);
void readClosedPositions(const SheetTable& table, Statement& statement);
void readCashOperations(const SheetTable& table, Statement& statement);
ColumnMap buildColumnMap(const SheetRow& headerRow);
int findColumn(const ColumnMap& map, const std::u16string& name);  // -1 when missing
// Spreadsheet serial (1900 date system) to a calendar date; year 0 when out of range.
CalendarDate serialToDate(double serial);
