// The cell texts and row kinds of the open-position table and its total row.
#include "ui/open_position_rows.h"

#include "ui/money_text.h"
#include "ui/open_position_cells.h"
#include "ui/table_columns.h"
#include "ui/open_position_sort.h"

namespace {

// Turns positions that are already filtered into formatted cells and closes them with a row of
// sums. The position rows are written in the order of `shown`; the chosen sort goes only into
// `rows.order`, computed from the positions alone, so the total row takes no part in it. The sums
// come from the raw numbers, not from the formatted texts.
struct OpenTotals {
  double purchaseValue = 0;
  double marketValue = 0;
  double commission = 0;
  double swap = 0;
  double grossPnl = 0;
};

OpenTotals sumOpenPositions(const std::vector<OpenPosition>& positions) {
  OpenTotals totals;
  for (const OpenPosition& p : positions) {
    totals.purchaseValue += p.purchaseValue;
    totals.marketValue += marketValue(p);
    totals.commission += p.commission;
    totals.swap += p.swap;
    totals.grossPnl += p.grossPnl;
  }
  return totals;
}

void addTotalRow(TableRows& rows, const OpenTotals& totals, std::u16string_view currency) {
  beginRow(rows, RowKind::Emphasis);
  appendCell(rows, u"SUMA");
  // Blanks for columns 1 to 5 put the purchase value in column 6; 1 + 5 + 5 cells fill the eleven
  // columns.
  for (int column = 1; column < 6; ++column) appendCell(rows, u"");
  appendCell(rows, moneyText(totals.purchaseValue, currency));
  appendCell(rows, moneyText(totals.marketValue, currency));
  appendCell(rows, moneyText(totals.commission, currency));
  appendCell(rows, moneyText(totals.swap, currency));
  appendCell(rows, moneyText(totals.grossPnl, currency));
}

}  // namespace

TableRows buildOpenPositionRows(const std::vector<OpenPosition>& shown, SortState sort,
                                std::u16string_view currency) {
  const std::size_t columns = openPositionTable().columns.size();
  // One row more than the positions, for the total.
  TableRows rows = makeTableRows(columns, shown.size() + 1);
  for (const OpenPosition& p : shown) {
    beginRow(rows, openPositionRowKind(p));
    for (std::size_t column = 0; column < columns; ++column) {
      appendCell(rows, openPositionCellText(p, column, currency));
    }
  }
  rows.order = openPositionOrder(shown, sort);
  // With no positions the table stays without rows instead of showing a total of zeros.
  if (!shown.empty()) addTotalRow(rows, sumOpenPositions(shown), currency);
  return rows;
}
