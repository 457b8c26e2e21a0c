// The open positions' stated result for the summary, from the tab's view or from the shown positions.
#include "ui/tables/summary_open_positions.h"

double exportOpenPnl(const std::vector<OpenPosition>& positions) {
  double total = 0;
  for (const OpenPosition& p : positions) total += (p.grossPnl + p.commission) + p.swap;
  return total;
}

StatedOpenPnl statedOpenPnl(bool sheetRead, const OpenPositionView& view) {
  StatedOpenPnl stated;
  stated.sheetRead = sheetRead;
  if (view.missingColumn.empty()) stated.value = view.totals.statedPnl;
  return stated;
}

StatedOpenPnl statedOpenPnl(bool sheetRead, const std::vector<OpenPosition>& shown) {
  OpenPositionView view;
  view.totals.statedPnl = exportOpenPnl(shown);
  return statedOpenPnl(sheetRead, view);
}
