// The cells and kinds that differ between the rows a list holds and new rows.
#include "ui/rows_update.h"

#include <algorithm>

// Compares two formatted tables position by position and records where text or kind differs.
// Different column counts leave keptRows at 0 and both lists empty, which changesNothing accepts
// only when neither table has rows.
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
  // Empty lists are not enough: with 3 shown and 5 wanted rows, equal cells leave two rows to add.
  return update.changedCells.empty() && update.changedKinds.empty() &&
         update.keptRows == rowCount(shown) && update.keptRows == rowCount(wanted);
}
