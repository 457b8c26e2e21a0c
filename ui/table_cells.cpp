// Cell texts and row kinds of the three record tables, one record at a time.
#include "ui/table_cells.h"

#include "text/decimal_text.h"
#include "text/format.h"

std::u16string symbolCellText(const SymbolSummary& s, std::size_t column) {
  switch (column) {
    case 0: return s.symbol;
    case 1: return decimalText(s.trades);
    case 2: return formatMoney(s.gross);
    case 3: return formatMoney(s.commission);
    case 4: return formatMoney(s.swap);
    case 5: return formatMoney(s.net);
    case 6: return formatMoney(s.dividends);
    case 7: return formatMoney(s.total);
    default: return {};
  }
}

std::u16string tradeCellText(const ClosedPosition& t, std::size_t column) {
  switch (column) {
    case 0: return formatDate(t.year, t.month, t.day);
    case 1: return t.symbol;
    case 2: return t.type;
    case 3: return formatMoney(t.grossPnl);
    case 4: return formatMoney(t.commission);
    case 5: return formatMoney(t.swap);
    case 6: return formatMoney(t.netPnl);
    default: return {};
  }
}

std::u16string cashCellText(const CashOperation& c, std::size_t column) {
  switch (column) {
    case 0: return formatDate(c.year, c.month, c.day);
    case 1: return c.type;
    case 2: return c.symbol;
    case 3: return formatMoney(c.amount);
    default: return {};
  }
}

RowKind symbolRowKind(const SymbolSummary& s) { return rowKindOf(s.total); }
RowKind tradeRowKind(const ClosedPosition& t) { return rowKindOf(t.netPnl); }
RowKind cashRowKind(const CashOperation& c) { return rowKindOf(c.amount); }
