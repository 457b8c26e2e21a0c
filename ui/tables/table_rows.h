#pragma once
// A table's cells formatted as the list view shows them, a RowKind per row, and how a list takes new rows.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/tables/row_kind.h"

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

// The same cell by stored row (the report's order), for width measuring.
std::u16string_view storedCellText(const TableRows& rows, std::size_t storedRow,
                                   std::size_t column);
std::size_t storedRowCount(const TableRows& rows);

// How a list view that holds one table's rows comes to hold new ones in place:
// only the cells and row kinds that differ are written, so a recalculation that
// changes a few figures of the summary or the tax table costs a few messages.
struct CellPlace {
  std::size_t row = 0;
  std::size_t column = 0;
  bool operator==(const CellPlace&) const = default;
};

struct RowsUpdate {
  // Rows both hold; the shown ones beyond go, the wanted ones beyond are added.
  std::size_t keptRows = 0;
  std::vector<CellPlace> changedCells;    // kept rows' cells whose text differs
  std::vector<std::size_t> changedKinds;  // kept rows whose kind differs
};

// Rows by shown position. Tables of different column counts share no row.
RowsUpdate planRowsUpdate(const TableRows& shown, const TableRows& wanted);

// True when the update writes, adds and removes nothing.
bool changesNothing(const RowsUpdate& update, const TableRows& shown, const TableRows& wanted);
