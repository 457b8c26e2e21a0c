#pragma once
// What a load makes after the import for the dialog's first look: the report, the orders, the widths, the years.
#include <array>
#include <string>
#include <vector>

#include "analysis/report.h"
#include "statement/records.h"
#include "ui/tables/column_widths.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/sorted_table.h"

// The dialog's inputs when the load starts, from which the first report is made.
struct LoadRequest {
  std::vector<std::u16string> paths;  // the set of files, read as one portfolio
  std::u16string filter;
  std::array<SortState, kTableCount> sorts{};  // by TableId; the sorted tables' are used
};

struct LoadedWorkbook {
  Statement statement;
  double autoValue = 0;    // the estimate of all years, written into the value field
  double reportValue = 0;  // the value `report` was computed with, for all years
  Report report;
  std::array<SortedTable, kTableCount> orders;  // by TableId: the sorted tables' orders
  // By TableId: the widest texts of the tables measured once per load.
  std::array<ColumnCandidates, kTableCount> widestTexts;
  std::vector<std::size_t> openBaseOrder;  // see openPositionBaseOrder
  std::vector<std::u16string> yearItems;  // the year list's items
  // The portfolio's accounts by their place (a record's `account`); empty for one file.
  std::vector<std::u16string> accountNames;
  // What the status line says of a set: different owners, records that differed.
  std::u16string setNote;
};

// As the dialog's recalculation would compute it right after the load: all
// years, the automatic value as the field then reads it, the filter as it is.
// When memory runs out on the way, nothing of it is kept and the statement is
// the fault that says so.
void prepareFirstView(const LoadRequest& request, LoadedWorkbook& loaded);
