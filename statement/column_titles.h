#pragma once
// A sheet's columns found by their header titles, from one table of (title, field) per sheet.
#include <cstddef>
#include <string_view>

#include "xlsx/workbook.h"

// One field of a sheet's columns (an int, -1 while its column is unknown)
// and the header title that names its column.
template <typename Columns>
struct ColumnTitle {
  std::u16string_view title;
  int Columns::*field;
};

// Each field's column: the header cell with exactly its title, the rightmost
// one when the title is repeated; -1 when the header names none.
template <typename Columns, std::size_t Count>
Columns mapColumns(const SheetRow& headerRow, const ColumnTitle<Columns> (&titles)[Count]) {
  Columns columns;
  for (std::size_t i = 0; i < headerRow.size(); ++i) {
    for (const ColumnTitle<Columns>& named : titles) {
      if (headerRow[i].text == named.title) columns.*named.field = static_cast<int>(i);
    }
  }
  return columns;
}
