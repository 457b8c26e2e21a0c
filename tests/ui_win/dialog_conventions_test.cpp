// Small conventions of the real dialog: first focus, sort arrows, the last column refitted on a resize.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "ui/dialog/main_dialog.h"
#include "ui/dialog/table_views.h"

namespace {

int headerFormat(HWND list, int column) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  HDITEMW item{};
  item.mask = HDI_FORMAT;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

int columnWidth(HWND list, int column) {
  return static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

int columnsWidth(HWND list, int columns) {
  int sum = 0;
  for (int i = 0; i < columns; ++i) sum += columnWidth(list, i);
  return sum;
}

class DialogConventionsTest : public OpenDialogTest {
 protected:
  void load() {
    loadAndWait(dialog, state, windowsPath(writeAccountWorkbook("conventions-account.xlsx")));
  }
  // The sample export: no cell wider than the window.
  void loadSample() {
    loadAndWait(dialog, state, windowsPath(TAVREN_SAMPLE));
  }

};

TEST_F(DialogConventionsTest, TheFocusStartsInThePortfolioValue) {
  EXPECT_EQ(GetFocus(), state.valueEdit);
}

TEST_F(DialogConventionsTest, TheSortedColumnShowsItsArrowAndOnlyIt) {
  // At the start: largest total first ("Razem" down), newest first (dates down).
  EXPECT_EQ(headerFormat(tableList(state, TableId::Symbols), 7), HDF_SORTDOWN);
  EXPECT_EQ(headerFormat(tableList(state, TableId::Symbols), 0), 0);
  EXPECT_EQ(headerFormat(tableList(state, TableId::Trades), 0), HDF_SORTDOWN);
  EXPECT_EQ(headerFormat(tableList(state, TableId::CashFlows), 0), HDF_SORTDOWN);
  load();
  sortByColumn(state, tableList(state, TableId::Symbols), 0);  // "Symbol" starts ascending
  EXPECT_EQ(headerFormat(tableList(state, TableId::Symbols), 0), HDF_SORTUP);
  EXPECT_EQ(headerFormat(tableList(state, TableId::Symbols), 7), 0);
  sortByColumn(state, tableList(state, TableId::Symbols), 0);
  EXPECT_EQ(headerFormat(tableList(state, TableId::Symbols), 0), HDF_SORTDOWN);
  sortByColumn(state, tableList(state, TableId::Trades), 3);
  EXPECT_EQ(headerFormat(tableList(state, TableId::Trades), 3), HDF_SORTUP);
  EXPECT_EQ(headerFormat(tableList(state, TableId::Trades), 0), 0);
  // The tables without sorting show none.
  for (int column = 0; column < 2; ++column) EXPECT_EQ(headerFormat(tableList(state, TableId::Summary), column), 0);
}

TEST_F(DialogConventionsTest, AResizeRefitsTheLastColumnToTheListsEdge) {
  loadSample();
  SendMessageW(state.tabs, TCM_SETCURSEL, 1, 0);
  switchTab(state);
  const auto clientWidth = [](HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    return static_cast<int>(client.right - client.left);
  };
  RECT window{};
  GetWindowRect(dialog, &window);
  const int narrow = columnsWidth(tableList(state, TableId::Symbols), 8);
  // Wider: the last column grows so that the grid reaches the right edge.
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 300, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pumpMessages(dialog);
  EXPECT_EQ(columnsWidth(tableList(state, TableId::Symbols), 8), clientWidth(tableList(state, TableId::Symbols)));
  EXPECT_GT(columnsWidth(tableList(state, TableId::Symbols), 8), narrow);
  EXPECT_EQ(columnsWidth(tableList(state, TableId::Tax), 10), clientWidth(tableList(state, TableId::Tax)));
  // Back: it shrinks again, so no column hides behind the edge.
  SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER);
  pumpMessages(dialog);
  EXPECT_EQ(columnsWidth(tableList(state, TableId::Symbols), 8), narrow);
}

}  // namespace
