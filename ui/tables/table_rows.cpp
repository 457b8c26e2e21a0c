// Rows and cells by stored and shown position, and the cells and kinds in which a list's new rows differ.
#include "ui/tables/table_rows.h"

#include <algorithm>

// Every cell lies end to end in one string and cellEnds records where each stops, so a cell runs
// from the end before it to its own. A table is filled by beginRow followed by columnCount
// appendCell calls for each row. Readers by shown position go through order to the stored row,
// which lets order change without moving text, and planRowsUpdate compares two tables that way.
TableRows makeTableRows(std::size_t columnCount, std::size_t rows) {
  TableRows table;
  table.columnCount = columnCount;
  table.cellEnds.reserve(rows * columnCount);
  table.kinds.reserve(rows);
  table.order.reserve(rows);
  // Most cells are short amounts and dates.
  table.text.reserve(rows * columnCount * 12);
  return table;
}

void beginRow(TableRows& rows, RowKind kind) {
  // The stored index is the size of kinds before the push below, so swapping the two lines would
  // number the first row 1 instead of 0.
  rows.order.push_back(rows.kinds.size());
  rows.kinds.push_back(kind);
}

void appendCell(TableRows& rows, std::u16string_view cell) {
  rows.text.append(cell);
  rows.cellEnds.push_back(rows.text.size());
}

std::size_t rowCount(const TableRows& rows) { return rows.order.size(); }

std::size_t storedRowCount(const TableRows& rows) { return rows.kinds.size(); }

std::u16string_view storedCellText(const TableRows& rows, std::size_t storedRow,
                                   std::size_t column) {
  if (column >= rows.columnCount || storedRow >= rows.kinds.size()) return {};
  const std::size_t index = storedRow * rows.columnCount + column;
  // A row begun but not yet filled has no ends for its later cells; they read as empty.
  if (index >= rows.cellEnds.size()) return {};
  // With ends 3, 3, 8, cell 1 is empty and cell 2 is the five characters from 3. The view points
  // into rows.text, so a later appendCell can invalidate it.
  const std::size_t begin = index == 0 ? 0 : rows.cellEnds[index - 1];
  const std::size_t end = rows.cellEnds[index];
  return std::u16string_view(rows.text).substr(begin, end - begin);
}

std::u16string_view cellText(const TableRows& rows, std::size_t row, std::size_t column) {
  if (row >= rows.order.size()) return {};
  return storedCellText(rows, rows.order[row], column);
}

RowKind rowKind(const TableRows& rows, std::size_t row) {
  if (row >= rows.order.size() || rows.order[row] >= rows.kinds.size()) return RowKind::Plain;
  return rows.kinds[rows.order[row]];
}

RowsUpdate planRowsUpdate(const TableRows& shown, const TableRows& wanted) {
  RowsUpdate update;
  if (shown.columnCount != wanted.columnCount) return update;
  update.keptRows = std::min(rowCount(shown), rowCount(wanted));
  for (std::size_t row = 0; row < update.keptRows; ++row) {
    if (rowKind(shown, row) != rowKind(wanted, row)) update.changedKinds.push_back(row);
    for (std::size_t column = 0; column < wanted.columnCount; ++column) {
      if (cellText(shown, row, column) != cellText(wanted, row, column)) {
        update.changedCells.push_back({row, column});
      }
    }
  }
  return update;
}

bool changesNothing(const RowsUpdate& update, const TableRows& shown, const TableRows& wanted) {
  // Empty lists are not enough: five shown rows against the first three of them give no
  // differences, yet two rows must go.
  return update.changedCells.empty() && update.changedKinds.empty() &&
         update.keptRows == rowCount(shown) && update.keptRows == rowCount(wanted);
}
