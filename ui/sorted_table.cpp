// The shown order of the three sortable tables, with texts formatted on demand.
#include "ui/sorted_table.h"

#include "ui/table_cells.h"

namespace {

// The report's index of a shown row, if the order still fits the list.
bool sourceIndex(const SortedTable& rows, std::size_t row, std::size_t listSize,
                 std::size_t& index) {
  // Both bounds must hold before the index reaches operator[], as the order may have been made for
  // a longer list. With a list of 3 rows and the order {4, 0}, row 0 fails and row 1 gives index
  // 0.
  if (row >= rows.order.size() || rows.order[row] >= listSize) return false;
  index = rows.order[row];
  return true;
}

}  // namespace

// Keeps indices and no records, so the result belongs to the report it was made from: sort again
// after the report's lists or the sort state change. A table other than these three gets an empty
// order, hence no rows.
SortedTable sortTable(const Report& report, TableId table, SortState sort) {
  SortedTable rows;
  rows.table = table;
  switch (table) {
    case TableId::Symbols: rows.order = symbolOrder(report.symbols, sort); break;
    case TableId::Trades: rows.order = tradeOrder(report.trades, sort); break;
    case TableId::CashFlows: rows.order = cashOrder(report.cashOps, sort); break;
    default: break;
  }
  return rows;
}

std::size_t rowCount(const SortedTable& rows) { return rows.order.size(); }

// The row is a shown position, which the order maps to the report's own row; the text is made anew
// on each call. A row past the order, or an index the list no longer has, gives an empty text.
std::u16string cellText(const Report& report, const SortedTable& rows, std::size_t row,
                        std::size_t column, std::u16string_view currency) {
  std::size_t i = 0;
  switch (rows.table) {
    case TableId::Symbols:
      return sourceIndex(rows, row, report.symbols.size(), i)
                 ? symbolCellText(report.symbols[i], column, currency)
                 : std::u16string();
    case TableId::Trades:
      return sourceIndex(rows, row, report.trades.size(), i)
                 ? tradeCellText(report.trades[i], column, currency)
                 : std::u16string();
    case TableId::CashFlows:
      return sourceIndex(rows, row, report.cashOps.size(), i)
                 ? cashCellText(report.cashOps[i], column, currency)
                 : std::u16string();
    default: return {};
  }
}

// Maps the row as cellText does, so a row whose texts are empty for want of a record is Plain as
// well.
RowKind rowKind(const Report& report, const SortedTable& rows, std::size_t row) {
  std::size_t i = 0;
  switch (rows.table) {
    case TableId::Symbols:
      return sourceIndex(rows, row, report.symbols.size(), i) ? symbolRowKind(report.symbols[i])
                                                              : RowKind::Plain;
    case TableId::Trades:
      return sourceIndex(rows, row, report.trades.size(), i) ? tradeRowKind(report.trades[i])
                                                             : RowKind::Plain;
    case TableId::CashFlows:
      return sourceIndex(rows, row, report.cashOps.size(), i) ? cashRowKind(report.cashOps[i])
                                                              : RowKind::Plain;
    default: return RowKind::Plain;
  }
}
