// Fills the dividends-by-country list; it holds its items, as the tax list does.
#include "ui/dialog/dividend_country_view.h"

#include <commctrl.h>

#include "ui/list_views/column_fitting.h"
#include "ui/list_views/list_rows.h"
#include "ui/tables/dividend_country_table.h"

void fillDividendCountries(MainDialog& dialog) {
  TableState& state = tableState(dialog, TableId::DividendCountries);
  if (state.list == nullptr) return;
  SendMessageW(state.list, WM_SETREDRAW, FALSE, 0);
  updateRows(state.list, state.shown,
             buildDividendCountryRows(dialog.report, dialog.statement.currency));
  // A few dozen rows: measured again on every fill, so a new font's widths come too.
  fitDividendCountryColumns(state.list);
  scrollToTop(state.list);
  SendMessageW(state.list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(state.list, nullptr, TRUE);
}
