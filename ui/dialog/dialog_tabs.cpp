// Makes the dialog's tabs and shows the page of the selected one.
#include "ui/dialog/dialog_tabs.h"

#include <commctrl.h>

#include <string>

#include "text/wide_view.h"
#include "ui/dialog/chart_page.h"
#include "ui/dialog/tax_rates.h"

void insertTabs(const MainDialog& dialog) {
  for (int tab = 0; tab < kTabCount; ++tab) {
    std::u16string title(tabTitle(*pageOfTab(tab)));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = asWide(title);
    SendMessageW(dialog.tabs, TCM_INSERTITEMW, static_cast<WPARAM>(tab),
                 reinterpret_cast<LPARAM>(&item));
  }
}

namespace {

// The table or the chart that the current tab shows; null for no tab.
HWND shownPage(const MainDialog& dialog) {
  for (const TableView& view : tableViews()) {
    if (isPageShown(view.page, dialog.currentTab)) return tableList(dialog, view.table);
  }
  return isPageShown(Page::Chart, dialog.currentTab) ? dialog.chart.hwnd : nullptr;
}

}  // namespace

void switchTab(MainDialog& dialog) {
  dialog.currentTab = static_cast<std::int32_t>(SendMessageW(dialog.tabs, TCM_GETCURSEL, 0, 0));
  for (const TableView& view : tableViews()) {
    ShowWindow(tableList(dialog, view.table),
               isPageShown(view.page, dialog.currentTab) ? SW_SHOW : SW_HIDE);
  }
  // The symbol filter, its label and "×" stay on every tab: a filter in
  // force is always in sight and can be cleared from any page.
  showChartPage(dialog);
  showTaxNote(dialog);
  // Else a hidden table would lose it, and the dialog would hand it to the file field.
  const HWND page = shownPage(dialog);
  if (page != nullptr && pageTakesFocus(GetFocus() == dialog.tabs)) SetFocus(page);
}
