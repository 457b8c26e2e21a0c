#pragma once
// The tables' context menu: its items and the key each one names, by table.
#include <string_view>
#include <vector>

#include "ui/tables/table_columns.h"

enum class TableMenuCommand {
  CopySelected = 1,
  CopyAll = 2,
  CopyWithTitles = 3,  // for a spreadsheet (see spreadsheetCellText)
};

struct TableMenuItem {
  std::u16string_view text;  // after a TAB, the key that does the same
  TableMenuCommand command;
};

// "Kopiuj zaznaczone" names the double-click where it copies, and Ctrl+C on
// "Symbole", where a double-click shows the symbol's trades instead.
std::vector<TableMenuItem> tableMenuItems(TableId table);
