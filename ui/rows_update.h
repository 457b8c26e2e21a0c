#pragma once
// How a list view that holds one table's rows comes to hold new ones in place:
// only the cells and row kinds that differ are written, so a recalculation that
// changes a few figures of the summary or the tax table costs a few messages.
#include <cstddef>
#include <vector>

#include "ui/table_rows.h"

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
