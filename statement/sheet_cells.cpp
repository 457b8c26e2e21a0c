// Cell lookups by column and row lookups by text, shared by the sheet imports.
#include "statement/sheet_cells.h"

namespace {

// Lookups are built in two layers: the value readers go through cellAt, which turns a bad column
// into null, and the header search goes through findRowWithText. Text must match the whole cell
// exactly, including case.
bool rowHasText(const SheetRow& row, std::u16string_view text) {
  for (const Cell& cell : row) {
    if (cell.text == text) return true;
  }
  return false;
}

}  // namespace

const Cell* cellAt(const SheetRow& row, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= row.size()) return nullptr;
  return &row[static_cast<std::size_t>(column)];
}

std::u16string textAt(const SheetRow& row, int column) {
  const Cell* cell = cellAt(row, column);
  return cell ? cell->text : std::u16string();
}

double numberAt(const SheetRow& row, int column) {
  const Cell* cell = cellAt(row, column);
  return cell ? cell->number : 0.0;
}

bool numericSerialAt(const SheetRow& row, int column, double& serial) {
  const Cell* cell = cellAt(row, column);
  // When this returns false, serial keeps the caller's earlier value.
  if (!cell || cell->kind != CellKind::Number) return false;
  serial = cell->number;
  return true;
}

std::ptrdiff_t findRowWithText(const SheetTable& table, std::u16string_view text) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (rowHasText(table[i], text)) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

std::ptrdiff_t findPositionHeaderRow(const SheetTable& table) {
  // The whole table is searched for "Position" first, so such a row wins even when a "Gross P/L"
  // row stands above it.
  const std::ptrdiff_t byPosition = findRowWithText(table, kPositionHeaderText);
  if (byPosition >= 0) return byPosition;
  return findRowWithText(table, kPositionFallbackHeaderText);
}
