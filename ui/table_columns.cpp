// The column titles, starting widths and alignment of the six tables.
#include "ui/table_columns.h"

#include "ui/open_position_columns.h"

namespace {

// Keeps the columns of five tables as constant arrays, and tableColumns hands out a view of the
// one asked for, taking the sixth from openPositionColumns. An entry's place in its array is its
// column number, so moving or inserting one shifts the numbers that the cell texts and sorting go
// by.
constexpr ColumnAlign L = ColumnAlign::Left;
constexpr ColumnAlign R = ColumnAlign::Right;

constexpr ColumnSpec kSummaryColumns[] = {
    {u"Opis", 210, L},
    {u"Warto\u015b\u0107", 130, R},
};

constexpr ColumnSpec kSymbolColumns[] = {
    {u"Symbol", 80, L}, {u"Transakcje", 70, R}, {u"Gross P/L", 90, R}, {u"Prowizje", 80, R},
    {u"Swap", 70, R},   {u"Net P/L", 90, R},    {u"Dywidendy", 90, R}, {u"Razem", 95, R},
};

constexpr ColumnSpec kTradeColumns[] = {
    {u"Data zamkni\u0119cia", 100, L},
    {u"Symbol", 80, L},
    {u"Typ", 50, L},
    {u"Gross P/L", 90, R},
    {u"Prowizja", 80, R},
    {u"Swap", 70, R},
    {u"Net P/L", 90, R},
};

constexpr ColumnSpec kCashColumns[] = {
    {u"Data", 90, L},
    {u"Typ", 150, L},
    {u"Symbol", 80, L},
    {u"Kwota", 100, R},
};

constexpr ColumnSpec kTaxColumns[] = {
    {u"Rok", 44, L},
    {u"P/L pozycji", 90, R},
    {u"Straty odlicz.", 88, R},
    {u"Podstawa", 90, R},
    {u"Belka 19%", 84, R},
    {u"Dyw. brutto", 90, R},
    {u"Potr\u0105cono", 80, R},
    {u"Dop\u0142ata dyw.", 88, R},
    {u"\u0141\u0105cznie", 86, R},
    {u"", 0, L},
};

}  // namespace

// The arrays here have static storage, so spans over them stay valid for the whole run.
std::span<const ColumnSpec> tableColumns(TableId table) {
  switch (table) {
    case TableId::Summary: return kSummaryColumns;
    case TableId::Symbols: return kSymbolColumns;
    case TableId::Trades: return kTradeColumns;
    case TableId::CashFlows: return kCashColumns;
    case TableId::Tax: return kTaxColumns;
    case TableId::OpenPositions: return openPositionColumns();
  }
  // Reached only by a value that is no enumerator; the empty span gives no columns.
  return {};
}
