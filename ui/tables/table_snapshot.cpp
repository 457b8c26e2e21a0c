// Copies of the shown tables and their CSV export, written from the copies' records.
#include "ui/tables/table_snapshot.h"

#include <numeric>
#include <utility>

#include "ui/tables/table_export.h"

namespace {

// How often the export asks whether to go on: often enough for a prompt
// cancel and a smooth progress, rarely enough to cost nothing.
constexpr std::size_t kRowsBetweenQuestions = 4096;

// Copies the records in the order the list shows them. An index past the end of the records is
// skipped, so the result can be shorter than rows.order, and callers must count the result.
template <typename Record>
std::vector<Record> inShownOrder(const std::vector<Record>& records, const SortedTable& rows) {
  std::vector<Record> shown;
  shown.reserve(rows.order.size());
  for (const std::size_t i : rows.order) {
    if (i < records.size()) shown.push_back(records[i]);
  }
  return shown;
}

}  // namespace

// Only the formatted rows are filled here. Currency and accounts stay empty because these cells
// are already text, and rowCount and snapshotRowCells read nothing else for such a table.
TableSnapshot snapshotOfRows(TableId table, std::vector<std::u16string> titles,
                             const TableRows& rows) {
  TableSnapshot snapshot;
  snapshot.table = table;
  snapshot.titles = std::move(titles);
  snapshot.formatted = rows;
  return snapshot;
}

// The sort is applied once, while copying: an order of 2, 0, 1 copies records 2, 0 and 1 into
// places 0, 1 and 2. Only the record list of the chosen table is filled.
TableSnapshot snapshotOfSortedTable(const Report& report, const SortedTable& rows,
                                    std::u16string_view currency,
                                    std::vector<std::u16string> titles, AccountNames accounts) {
  TableSnapshot snapshot;
  snapshot.accounts.assign(accounts.begin(), accounts.end());
  snapshot.table = rows.table;
  snapshot.currency = currency;
  snapshot.titles = std::move(titles);
  std::size_t count = 0;
  switch (rows.table) {
    case TableId::Symbols:
      snapshot.records.symbols = inShownOrder(report.symbols, rows);
      // Counted after copying, since inShownOrder may have dropped indices; rows.order.size()
      // could then number records that are not there.
      count = snapshot.records.symbols.size();
      break;
    case TableId::Trades:
      snapshot.records.trades = inShownOrder(report.trades, rows);
      count = snapshot.records.trades.size();
      break;
    case TableId::CashFlows:
      snapshot.records.cashOps = inShownOrder(report.cashOps, rows);
      count = snapshot.records.cashOps.size();
      break;
    default: break;
  }
  // The records already stand in shown order, so their order must be 0, 1, 2 and so on. Reusing
  // rows.order would sort them a second time.
  snapshot.recordOrder.table = rows.table;
  snapshot.recordOrder.order.resize(count);
  std::iota(snapshot.recordOrder.order.begin(), snapshot.recordOrder.order.end(), std::size_t{0});
  return snapshot;
}

TableSnapshot snapshotOfOpenPositions(const std::vector<OpenPosition>& positions,
                                      const OpenPositionView& view, std::u16string_view currency,
                                      std::vector<std::u16string> titles, AccountNames accounts) {
  TableSnapshot snapshot;
  snapshot.accounts.assign(accounts.begin(), accounts.end());
  snapshot.table = TableId::OpenPositions;
  snapshot.currency = currency;
  snapshot.titles = std::move(titles);
  snapshot.openView = view;
  // The order in openView has to index the copied positions, not the caller's list, so the call
  // gets the snapshot's own view and the assignment above must come first.
  snapshot.openPositions = shownRecords(positions, snapshot.openView);
  return snapshot;
}

// The table id decides which part of the snapshot holds the rows, and snapshotRowCells must pick
// the same part for the same id.
std::size_t rowCount(const TableSnapshot& snapshot) {
  switch (snapshot.table) {
    case TableId::Symbols:
    case TableId::Trades:
    case TableId::CashFlows: return rowCount(snapshot.recordOrder);
    case TableId::OpenPositions: return rowCount(snapshot.openView);
    case TableId::Summary:
    case TableId::Tax:
    case TableId::DividendCountries: return rowCount(snapshot.formatted);
  }
  return 0;
}

// The titles set the number of columns. For formatted rows, a title beyond their columns gives an
// empty cell, because cellText answers out-of-range places with empty text.
std::vector<std::u16string> snapshotRowCells(const TableSnapshot& snapshot, std::size_t row) {
  std::vector<std::u16string> cells;
  cells.reserve(snapshot.titles.size());
  for (std::size_t column = 0; column < snapshot.titles.size(); ++column) {
    switch (snapshot.table) {
      case TableId::Symbols:
      case TableId::Trades:
      case TableId::CashFlows:
        cells.push_back(
            cellText(snapshot.records, snapshot.recordOrder, row, column, snapshot.currency,
                     snapshot.accounts));
        break;
      case TableId::OpenPositions:
        cells.push_back(openPositionCell(snapshot.openPositions, snapshot.openView, row, column,
                                         snapshot.currency, snapshot.accounts));
        break;
      case TableId::Summary:
      case TableId::Tax:
      case TableId::DividendCountries: cells.emplace_back(cellText(snapshot.formatted, row, column)); break;
    }
  }
  return cells;
}

// For 10000 rows keepGoing is asked with 0, 4096, 8192 and finally 10000; for an empty table, once
// with 0. An empty function is never called and the export runs to its end.
std::optional<std::string> snapshotCsvBytes(
    const TableSnapshot& snapshot, const std::function<bool(std::size_t done)>& keepGoing) {
  std::string bytes(kUtf8ByteOrderMark);
  appendCsvTitleLine(bytes, snapshot.titles);
  const std::size_t count = rowCount(snapshot);
  for (std::size_t row = 0; row < count; ++row) {
    if (row % kRowsBetweenQuestions == 0 && keepGoing && !keepGoing(row)) return std::nullopt;
    appendCsvRowLine(bytes, snapshotRowCells(snapshot, row), snapshot.titles.size());
  }
  // Asked once more after the last row, so a cancel during the final stretch still discards the
  // bytes, and progress reaches the full count.
  if (keepGoing && !keepGoing(count)) return std::nullopt;
  return bytes;
}
