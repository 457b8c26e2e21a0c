#pragma once
// The open positions' result as the export states it, for the summary's row beside the portfolio estimate.
#include <vector>

#include "statement/records.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/table_builders.h"

// The sum of (gross result + commission) + swap over the positions.
double exportOpenPnl(const std::vector<OpenPosition>& positions);

// The view's stated result, for buildSummaryRows: under the same symbol filter
// as the tab, so that the two agree; not known when the sheet lacks a column
// the tab needs; no row at all when the workbook had no such sheet.
StatedOpenPnl statedOpenPnl(bool sheetRead, const OpenPositionView& view);
// The same for positions as shownOpenPositions gives them.
StatedOpenPnl statedOpenPnl(bool sheetRead, const std::vector<OpenPosition>& shown);
