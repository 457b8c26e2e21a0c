// Places the open positions' stated result in the summary below the estimate.
#include "ui/tables/summary_open_positions.h"

#include <cstddef>

#include "ui/tables/money_text.h"

namespace {

constexpr std::u16string_view kEstimateLabel = u"P/L otwartych pozycji (szac.)";

// The shown position just below the estimate's row; the end when there is none.
std::size_t positionBelowEstimate(const TableRows& summary) {
  for (std::size_t row = 0; row < rowCount(summary); ++row) {
    if (cellText(summary, row, 0) == kEstimateLabel) return row + 1;
  }
  return rowCount(summary);
}

}  // namespace

double exportOpenPnl(const std::vector<OpenPosition>& positions) {
  double total = 0;
  for (const OpenPosition& p : positions) total += (p.grossPnl + p.commission) + p.swap;
  return total;
}

void addExportOpenPnlRow(TableRows& summary, bool sheetRead,
                         const std::vector<OpenPosition>& shown, std::u16string_view currency) {
  OpenPositionView view;
  view.totals.statedPnl = exportOpenPnl(shown);
  addExportOpenPnlRow(summary, sheetRead, view, currency);
}

void addExportOpenPnlRow(TableRows& summary, bool sheetRead, const OpenPositionView& view,
                         std::u16string_view currency) {
  if (!sheetRead) return;
  const std::size_t position = positionBelowEstimate(summary);
  const bool known = view.missingColumn.empty();
  const double value = view.totals.statedPnl;
  // Stored after the other rows, shown at its place.
  beginRow(summary, known ? rowKindOf(value) : RowKind::Plain);
  appendCell(summary, kExportOpenPnlLabel);
  appendCell(summary, known ? moneyText(value, currency) : std::u16string(u"—"));
  const std::size_t stored = summary.order.back();
  summary.order.pop_back();
  summary.order.insert(summary.order.begin() + static_cast<std::ptrdiff_t>(position), stored);
}
