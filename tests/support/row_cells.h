#pragma once
// The cells of one shown row of formatted table rows, copied for comparing.
#include <cstddef>
#include <string>
#include <vector>

#include "ui/tables/table_rows.h"

// Empty outside the table.
inline std::vector<std::u16string> rowCells(const TableRows& rows, std::size_t row) {
  std::vector<std::u16string> cells;
  if (row >= rowCount(rows)) return cells;
  for (std::size_t column = 0; column < rows.columnCount; ++column) {
    cells.emplace_back(cellText(rows, row, column));
  }
  return cells;
}
