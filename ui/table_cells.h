#pragma once
// The text and row kind of each cell of "Symbole", "Transakcje" and
// "Przepływy gotówki", from one record of the report.
#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/report.h"
#include "ui/row_kind.h"

// Column numbers as the tables show them; a column outside the table is empty.
// Money is in `currency` (see moneyText).
std::u16string symbolCellText(const SymbolSummary& symbol, std::size_t column,
                              std::u16string_view currency = u"PLN");
std::u16string tradeCellText(const ClosedPosition& trade, std::size_t column,
                             std::u16string_view currency = u"PLN");
std::u16string cashCellText(const CashOperation& operation, std::size_t column,
                            std::u16string_view currency = u"PLN");

// The sign rule of the deciding value: the total, the net result, the amount.
RowKind symbolRowKind(const SymbolSummary& symbol);
RowKind tradeRowKind(const ClosedPosition& trade);
RowKind cashRowKind(const CashOperation& operation);
