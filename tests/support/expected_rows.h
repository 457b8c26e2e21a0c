#pragma once
// A table's rows compared with the rows a test writes out: each row's cells and its kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/row_cells.h"
#include "ui/tables/table_rows.h"

using Cells = std::vector<std::u16string>;

struct ExpectedRow {
  Cells cells;
  RowKind kind;
};

// Short names for the kinds, so that a table of expected rows reads as one.
inline constexpr RowKind P = RowKind::Plain;
inline constexpr RowKind E = RowKind::Emphasis;
inline constexpr RowKind G = RowKind::Gain;
inline constexpr RowKind L = RowKind::Loss;

inline void expectRows(const TableRows& rows, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(rowCount(rows), expected.size());
  for (std::size_t r = 0; r < expected.size(); ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(rowCells(rows, r), expected[r].cells);
    EXPECT_EQ(rowKind(rows, r), expected[r].kind);
  }
}
