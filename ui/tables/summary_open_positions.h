#pragma once
// The summary's row of the open positions' result as the export states it, beside the portfolio estimate.
#include <string_view>
#include <vector>

#include "statement/records.h"
#include "ui/tables/open_position_table.h"
#include "ui/tables/table_rows.h"

inline constexpr std::u16string_view kExportOpenPnlLabel =
    u"P/L otwartych pozycji (wg eksportu)";

// The sum of (gross result + commission) + swap over the positions.
double exportOpenPnl(const std::vector<OpenPosition>& positions);

// Adds the row, money of the view's stated result in `currency` with the sign
// rule's kind, to a summary built by buildSummaryRows, right below "P/L
// otwartych pozycji (szac.)" (at the end when the summary has no such row), so
// that it agrees with the tab under the same symbol filter. "—" when the sheet
// lacks a column the tab needs; nothing when the workbook had no such sheet.
void addExportOpenPnlRow(TableRows& summary, bool sheetRead, const OpenPositionView& view,
                         std::u16string_view currency);
// The same for positions as shownOpenPositions gives them.
void addExportOpenPnlRow(TableRows& summary, bool sheetRead,
                         const std::vector<OpenPosition>& shown, std::u16string_view currency);
