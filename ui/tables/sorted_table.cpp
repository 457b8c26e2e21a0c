// The sortable tables' shown order, texts formatted on demand, and a row found by its first cell's start.
#include "ui/tables/sorted_table.h"

#include <string>

#include "ui/tables/table_columns.h"

namespace {

// The report's index of a shown row, if the order still fits the list.
bool sourceIndex(const SortedTable& rows, std::size_t row, std::size_t listSize,
                 std::size_t& index) {
  // The row is tested first, so order[row] is read only inside the vector. The second test catches
  // an order made for a longer list: with order {2, 0, 1} and a list now of 2 records, row 0 fails
  // and rows 1 and 2 still resolve. On failure `index` is left untouched.
  if (row >= rows.order.size() || rows.order[row] >= listSize) return false;
  index = rows.order[row];
  return true;
}

}  // namespace

// The table id is kept beside the order because the indices mean nothing without it: cellText and
// rowKind choose the report's list by it.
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

// Counts the order, not the report's list, so rows that no longer resolve still count and show
// empty cells.
std::size_t rowCount(const SortedTable& rows) { return rows.order.size(); }

std::u16string cellText(const Report& report, const SortedTable& rows, std::size_t row,
                        std::size_t column, std::u16string_view currency,
                        AccountNames accounts) {
  std::size_t i = 0;
  switch (rows.table) {
    case TableId::Symbols:
      return sourceIndex(rows, row, report.symbols.size(), i)
                 ? symbolCellText(report.symbols[i], column, currency)
                 : std::u16string();
    case TableId::Trades:
      return sourceIndex(rows, row, report.trades.size(), i)
                 ? tradeCellText(report.trades[i], column, currency, accounts)
                 : std::u16string();
    case TableId::CashFlows:
      return sourceIndex(rows, row, report.cashOps.size(), i)
                 ? cashCellText(report.cashOps[i], column, currency, accounts)
                 : std::u16string();
    default: return {};
  }
}

// Goes through the same order as cellText, so a row's colour and its texts come from one record
// whatever the sort.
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

namespace {

// Capital letters and their small forms: ASCII, Latin-1 and the Polish letters
// beyond it, so "ż" finds "ŻYWIEC.PL" as a list holding its items finds it.
char16_t foldCase(char16_t c) {
  // U+00D7 is the multiplication sign amid the capitals; adding 32 would fold it to the division
  // sign U+00F7. "Ó" is U+00D3, so it is handled here and not in the switch.
  if ((c >= u'A' && c <= u'Z') || (c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7')) {
    return static_cast<char16_t>(c + 32);
  }
  // In this block each small form directly follows its capital, hence 1 and not 32.
  switch (c) {
    case u'\u0104':  // Ą
    case u'\u0106':  // Ć
    case u'\u0118':  // Ę
    case u'\u0141':  // Ł
    case u'\u0143':  // Ń
    case u'\u015A':  // Ś
    case u'\u0179':  // Ź
    case u'\u017B':  // Ż
      return static_cast<char16_t>(c + 1);
    default: return c;
  }
}

bool matches(std::u16string_view cell, std::u16string_view text, bool whole) {
  // The length test keeps cell[i] in range below.
  if (cell.size() < text.size() || (whole && cell.size() != text.size())) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (foldCase(cell[i]) != foldCase(text[i])) return false;
  }
  return true;
}

template <typename FirstCell>
std::optional<std::size_t> findRow(std::size_t count, FirstCell firstCell, std::u16string_view text,
                                   std::size_t start, bool whole, bool wrap) {
  // An empty text would match every cell as a prefix, and a zero count would divide by zero in the
  // modulo below.
  if (text.empty() || count == 0) return std::nullopt;
  // A start past the last row begins again at the top, even without `wrap`.
  const std::size_t first = start < count ? start : 0;
  // With 5 rows and start 3, wrapping visits 3, 4, 0, 1, 2; without it the 2 steps visit 3 and 4.
  const std::size_t steps = wrap ? count : count - first;
  for (std::size_t step = 0; step < steps; ++step) {
    const std::size_t row = (first + step) % count;
    // Cells are produced one at a time until one matches. The returned string lives until the call
    // ends, so the view into it stays valid.
    if (matches(firstCell(row), text, whole)) return row;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> findRowByText(const Report& report, const SortedTable& rows,
                                         std::u16string_view text, std::size_t start, bool whole,
                                         bool wrap) {
  // Currency and account names stay at their defaults here. A row that no longer resolves gives an
  // empty cell, which no searched text matches.
  return findRow(
      rowCount(rows), [&](std::size_t row) { return cellText(report, rows, row, 0); }, text, start,
      whole, wrap);
}

std::optional<std::size_t> findRowByText(const TableRows& rows, std::u16string_view text,
                                         std::size_t start, bool whole, bool wrap) {
  return findRow(
      rowCount(rows), [&](std::size_t row) { return std::u16string(cellText(rows, row, 0)); }, text,
      start, whole, wrap);
}

std::optional<std::size_t> findRowByText(std::size_t count,
                                         const std::function<std::u16string(std::size_t)>& firstCell,
                                         std::u16string_view text, std::size_t start, bool whole,
                                         bool wrap) {
  // `firstCell` is not called when the text is empty or the count is zero; otherwise it must hold
  // a callable, or the call throws.
  return findRow(count, firstCell, text, start, whole, wrap);
}
