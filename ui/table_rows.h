#pragma once
// A table with every cell formatted: cell texts and a RowKind per row, as the
// list view shows them.
//
// Cells are kept in one text buffer (no allocation per cell) in the order they
// were added; `order` says which stored row is shown at each position.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/row_kind.h"

struct TableRows {
  std::size_t columnCount = 0;
  std::u16string text;                // every cell, stored row after stored row
  std::vector<std::size_t> cellEnds;  // end of each cell in `text`; columnCount per stored row
  std::vector<RowKind> kinds;         // one per stored row
  std::vector<std::size_t> order;     // shown position -> stored row
};

// An empty table of `columnCount` columns, with room reserved for `rows` rows.
TableRows makeTableRows(std::size_t columnCount, std::size_t rows = 0);

// Starts a stored row of the given kind, shown after the rows already there.
// Exactly columnCount cells must follow through appendCell.
void beginRow(TableRows& rows, RowKind kind);
void appendCell(TableRows& rows, std::u16string_view cell);

// Number of rows shown.
std::size_t rowCount(const TableRows& rows);

// The text of a cell by shown position; empty outside the table.
std::u16string_view cellText(const TableRows& rows, std::size_t row, std::size_t column);

// The kind of a row by shown position; Plain outside the table.
RowKind rowKind(const TableRows& rows, std::size_t row);

// The cells of one shown row, copied (for copying and export).
std::vector<std::u16string> rowCells(const TableRows& rows, std::size_t row);

// The same cell by stored row (the report's order), for width measuring.
std::u16string_view storedCellText(const TableRows& rows, std::size_t storedRow,
                                   std::size_t column);
std::size_t storedRowCount(const TableRows& rows);
