#pragma once
// The columns of the six tables: titles, starting widths in pixels and alignment.
#include <span>
#include <string_view>

enum class TableId { Summary, Symbols, Trades, CashFlows, Tax, OpenPositions };

enum class ColumnAlign { Left, Right };

struct ColumnSpec {
  std::u16string_view title;
  int width = 0;  // starting width in pixels at 96 DPI (see startingColumnWidths)
  ColumnAlign align = ColumnAlign::Left;
};

// In column order. The tax table's last column has an empty title and width 0:
// it only fills the room that is left (see fillerColumnWidth).
std::span<const ColumnSpec> tableColumns(TableId table);
