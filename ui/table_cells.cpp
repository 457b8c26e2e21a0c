// Cell texts and row kinds of the three record tables, one record at a time,
// as their column descriptions say.
#include "ui/table_cells.h"

#include "text/decimal_text.h"
#include "text/format.h"
#include "ui/table_columns.h"

namespace {

// Writes one cell, or finds one row's kind, from a single record and the static description of its
// table. Each named function pairs its record type with the matching table and passes both to a
// shared template, so the column order is decided by the description alone. A column number past
// the end gives an empty text.
template <typename Record>
std::u16string recordCellText(const RecordTable<Record>& table, const Record& record,
                              std::size_t column) {
  if (column >= table.columns.size()) return {};
  const RecordColumn<Record>& c = table.columns[column];
  switch (c.form) {
    case CellForm::Text: return record.*c.text;
    case CellForm::Count: return decimalText(record.*c.count);
    case CellForm::Money:
    case CellForm::MoneyByMagnitude: return formatMoney(record.*c.money);
    case CellForm::Date:
      if constexpr (DatedRecord<Record>) return formatDate(record.year, record.month, record.day);
      break;
  }
  return {};
}

// The table names the deciding field through a member pointer, so one template serves the three
// record types and rowKindOf alone judges the value.
template <typename Record>
RowKind recordRowKind(const RecordTable<Record>& table, const Record& record) {
  return rowKindOf(record.*table.decidingValue);
}

}  // namespace

std::u16string symbolCellText(const SymbolSummary& s, std::size_t column) {
  return recordCellText(symbolTable(), s, column);
}

std::u16string tradeCellText(const ClosedPosition& t, std::size_t column) {
  return recordCellText(tradeTable(), t, column);
}

std::u16string cashCellText(const CashOperation& c, std::size_t column) {
  return recordCellText(cashTable(), c, column);
}

RowKind symbolRowKind(const SymbolSummary& s) { return recordRowKind(symbolTable(), s); }
RowKind tradeRowKind(const ClosedPosition& t) { return recordRowKind(tradeTable(), t); }
RowKind cashRowKind(const CashOperation& c) { return recordRowKind(cashTable(), c); }
