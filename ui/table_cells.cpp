// Cell texts and row kinds of the three record tables, one record at a time.
#include "ui/table_cells.h"

#include "text/decimal_text.h"
#include "text/format.h"
#include "ui/money_text.h"

std::u16string symbolCellText(const SymbolSummary& s, std::size_t column,
                              std::u16string_view currency) {
  switch (column) {
    case 0: return s.symbol;
    case 1: return decimalText(s.trades);
    case 2: return moneyText(s.gross, currency);
    case 3: return moneyText(s.commission, currency);
    case 4: return moneyText(s.swap, currency);
    case 5: return moneyText(s.net, currency);
    case 6: return moneyText(s.dividends, currency);
    case 7: return moneyText(s.total, currency);
    default: return {};
  }
}

std::u16string tradeCellText(const ClosedPosition& t, std::size_t column,
                             std::u16string_view currency) {
  switch (column) {
    case 0: return formatDate(t.year, t.month, t.day);
    case 1: return t.symbol;
    case 2: return t.type;
    case 3: return moneyText(t.grossPnl, currency);
    case 4: return moneyText(t.commission, currency);
    case 5: return moneyText(t.swap, currency);
    case 6: return moneyText(t.netPnl, currency);
    default: return {};
  }
}

std::u16string cashCellText(const CashOperation& c, std::size_t column,
                            std::u16string_view currency) {
  switch (column) {
    case 0: return formatDate(c.year, c.month, c.day);
    case 1: return c.type;
    case 2: return c.symbol;
    case 3: return moneyText(c.amount, currency);
    default: return {};
  }
}

RowKind symbolRowKind(const SymbolSummary& s) { return rowKindOf(s.total); }
RowKind tradeRowKind(const ClosedPosition& t) { return rowKindOf(t.netPnl); }
RowKind cashRowKind(const CashOperation& c) { return rowKindOf(c.amount); }
