// Every cell of a record table formatted by the product's cell texts, in the product's sort order.
#include "support/record_rows.h"

#include <utility>
#include <vector>

#include "ui/tables/table_columns.h"

namespace {

// Formats each record's cells in the order the records are stored, and attaches the sort order as
// a separate list of indices. The three builders differ only in the records, column count, cell
// text, row kind and order function they pass in. Cells are not moved by sorting, so formatted row
// i belongs to record i whatever the sort.
template <typename Record, typename CellText, typename Kind>
TableRows formattedRows(const std::vector<Record>& records, std::size_t columns,
                        CellText cellTextOf, Kind kindOf, std::vector<std::size_t> order) {
  TableRows rows = makeTableRows(columns, records.size());
  for (const Record& record : records) {
    beginRow(rows, kindOf(record));
    // appendCell is given no position, so the row must be begun first and its cells added from
    // left to right.
    for (std::size_t column = 0; column < columns; ++column) {
      appendCell(rows, cellTextOf(record, column));
    }
  }
  rows.order = std::move(order);
  return rows;
}

}  // namespace

TableRows buildSymbolRows(const Report& report, SortState sort) {
  return formattedRows(
      report.symbols, tableColumns(TableId::Symbols).size(),
      [](const SymbolSummary& s, std::size_t column) { return symbolCellText(s, column); },
      symbolRowKind, symbolOrder(report.symbols, sort));
}

TableRows buildTradeRows(const Report& report, SortState sort) {
  return formattedRows(
      report.trades, tableColumns(TableId::Trades).size(),
      [](const ClosedPosition& t, std::size_t column) { return tradeCellText(t, column); },
      tradeRowKind, tradeOrder(report.trades, sort));
}

TableRows buildCashRows(const Report& report, SortState sort) {
  return formattedRows(
      report.cashOps, tableColumns(TableId::CashFlows).size(),
      [](const CashOperation& c, std::size_t column) { return cashCellText(c, column); },
      cashRowKind, cashOrder(report.cashOps, sort));
}
