// Makes the dialog's tabs and shows the page of the selected one.
#include "ui/dialog/dialog_tabs.h"

#include <commctrl.h>

#include <string>

#include "text/wide_view.h"
#include "ui/dialog/chart_page.h"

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

void switchTab(MainDialog& dialog) {
  dialog.currentTab = static_cast<std::int32_t>(SendMessageW(dialog.tabs, TCM_GETCURSEL, 0, 0));
  for (const TableView& view : tableViews()) {
    ShowWindow(tableList(dialog, view.table),
               isPageShown(view.page, dialog.currentTab) ? SW_SHOW : SW_HIDE);
  }
  // The symbol filter, its label and "×" stay on every tab: a filter in
  // force is always in sight and can be cleared from any page.
  showChartPage(dialog);
}
