// What the real dialog repaints after a refill: the rows, and the header only when it changed.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/main_dialog.h"
#include "ui/dialog/table_views.h"

// The header changes with its titles, widths or arrows. Under Wine a header repaint costs as much
// as a page of rows.

namespace {

// Checks which windows of the open dialog wait for a repaint after a table is refilled or sorted.
// The fixture loads the sample; each check first paints until no update region is left, then
// changes a table and asks Windows which windows now have one. Messages must not be pumped between
// the change and the question, since painting would empty the regions.
HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// FALSE leaves the background unerased, and the region stays pending, so asking changes nothing.
bool waitsForPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

class DialogRepaintTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    OpenDialogTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so this stops before a
    // dialog that may not exist is used.
    if (HasFatalFailure()) return;
    loadAndWait(dialog, state, windowsPath(TAVREN_SAMPLE));
  }
  void showTab(int tab) {
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    // TCM_SETCURSEL sends no selection notification, so the switch is made by hand.
    switchTab(state);
    paintAll();
  }
  void paintAll() {
    pumpMessages(dialog);
    // Without RDW_INVALIDATE this paints only the regions already pending.
    RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

};

TEST_F(DialogRepaintTest, TheSameRowsAgainRepaintTheRowsButNotTheHeader) {
  struct Case {
    const char* name;
    int tab;
    HWND list;
    std::function<void()> refill;
  };
  const Case cases[] = {
      {"Symbole", 1, tableList(state, TableId::Symbols), [this] { showSortedTable(state, TableId::Symbols); }},
      {"Transakcje", 2, tableList(state, TableId::Trades), [this] { showSortedTable(state, TableId::Trades); }},
      {"Przepływy gotówki", 3, tableList(state, TableId::CashFlows), [this] { showSortedTable(state, TableId::CashFlows); }},
      {"Podatek PL", 4, tableList(state, TableId::Tax), [this] { fillTax(state); }},
      {"recalculation", 1, tableList(state, TableId::Symbols), [this] { recalculate(state); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showTab(c.tab);
    ASSERT_TRUE(IsWindowVisible(c.list));
    const HWND header = headerOf(c.list);
    ASSERT_NE(header, nullptr);
    ASSERT_FALSE(waitsForPaint(c.list));
    ASSERT_FALSE(waitsForPaint(header));
    c.refill();
    EXPECT_TRUE(waitsForPaint(c.list));
    EXPECT_FALSE(waitsForPaint(header));
    paintAll();
  }
}

TEST_F(DialogRepaintTest, ANewSortRepaintsTheHeadersArrows) {
  showTab(2);
  const HWND header = headerOf(tableList(state, TableId::Trades));
  ASSERT_FALSE(waitsForPaint(header));
  sortByColumn(state, tableList(state, TableId::Trades), 1);
  EXPECT_TRUE(waitsForPaint(tableList(state, TableId::Trades)));
  EXPECT_TRUE(waitsForPaint(header));
}

}  // namespace
