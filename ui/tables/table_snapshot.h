#pragma once
// A table's rows as the dialog shows them, copied so that the export can write them beside the window thread.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/sorted_table.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

// The copy shares nothing with the dialog, which goes on recomputing, sorting
// and loading while the export is written. Its cells are the texts the list
// shows, written from the same records by the same cell functions.
struct TableSnapshot {
  TableId table = TableId::Summary;
  std::u16string currency;
  std::vector<std::u16string> titles;  // the list's column titles
  TableRows formatted;                 // the summary and tax tables: their rows as shown
  Report records;                      // of "Symbole", "Transakcje", "Przepływy gotówki": the table's records in shown order
  SortedTable recordOrder;             // 0, 1, 2, ... over them
  std::vector<OpenPosition> openPositions;  // "Otwarte pozycje": the shown positions in shown order
  OpenPositionView openView;                // over them, its order 0, 1, 2, ...
  std::vector<std::u16string> accounts;     // the names "Rachunek" shows, by the accounts' places
};

// A table that holds its formatted rows (the summary, the tax table).
TableSnapshot snapshotOfRows(TableId table, std::vector<std::u16string> titles,
                             const TableRows& rows);
// One of the three sorted tables: its records copied in the shown order.
TableSnapshot snapshotOfSortedTable(const Report& report, const SortedTable& rows,
                                    std::u16string_view currency,
                                    std::vector<std::u16string> titles,
                                    AccountNames accounts = {});
// "Otwarte pozycje": the shown positions copied, with the view's sums and columns.
TableSnapshot snapshotOfOpenPositions(const std::vector<OpenPosition>& positions,
                                      const OpenPositionView& view, std::u16string_view currency,
                                      std::vector<std::u16string> titles,
                                      AccountNames accounts = {});

std::size_t rowCount(const TableSnapshot& snapshot);

// The cells of one row, one per title.
std::vector<std::u16string> snapshotRowCells(const TableSnapshot& snapshot, std::size_t row);

// The CSV export of the snapshot, as appendCsvTitleLine and appendCsvRowLine
// write it. `keepGoing` is asked with the rows done so far every few thousand
// rows (and at the end); when it answers false the export stops and gives none.
std::optional<std::string> snapshotCsvBytes(
    const TableSnapshot& snapshot, const std::function<bool(std::size_t done)>& keepGoing);
