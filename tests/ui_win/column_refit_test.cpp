// The tables' column widths as a user meets them: a filter, a dragged divider, a sort.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "ui/decisions/tab_pages.h"
#include "ui/dialog/dialog_tabs.h"
#include "ui/dialog/main_dialog.h"
#include "ui/dialog/table_views.h"
#include "ui/list_views/window_text.h"

namespace {

// Drives the real dialog through filters, divider drags, double clicks, sorts and reloads, and
// compares the sum of a list's column widths with its client width. The helpers read both straight
// from the controls, so a test sees what the list holds and not what the dialog believes. The
// fixture opens the dialog, widens it and only then loads the sample, so the first fit already
// uses the final window size.
int columnCount(HWND list) {
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

std::vector<int> columnWidths(HWND list) {
  std::vector<int> widths;
  for (int i = 0; i < columnCount(list); ++i) {
    widths.push_back(
        static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0)));
  }
  return widths;
}

int columnsWidth(HWND list) {
  int sum = 0;
  for (const int width : columnWidths(list)) sum += width;
  return sum;
}

// The client area leaves out a shown vertical scroll bar, so the same comparison holds with the
// bar and without it: when the bar goes, this width grows and the last column has to follow.
int clientWidth(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  return static_cast<int>(client.right - client.left);
}

bool hasVerticalScrollBar(HWND list) {
  return (GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL) != 0;
}

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// The point on the divider right of a header item, in the header's coordinates.
POINT dividerOf(HWND list, int column) {
  RECT item{};
  SendMessageW(headerOf(list), HDM_GETITEMRECT, static_cast<WPARAM>(column),
               reinterpret_cast<LPARAM>(&item));
  // The right edge is exclusive, so one pixel less is still inside the item and on its divider: an
  // item from 0 to 100 gives x = 99.
  return {item.right - 1, (item.top + item.bottom) / 2};
}

// The mouse presses the divider, moves by `dx` and lets go, as a user drags it.
void dragDivider(HWND dialog, HWND list, int column, int dx) {
  const HWND header = headerOf(list);
  const POINT from = dividerOf(list, column);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx / 2, from.y));
  SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + dx, from.y));
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(from.x + dx, from.y));
  pumpMessages(dialog);
}

void doubleClickDivider(HWND dialog, HWND list, int column) {
  const HWND header = headerOf(list);
  const POINT at = dividerOf(list, column);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  // Windows delivers the second press of a double click as WM_LBUTTONDBLCLK in place of another
  // WM_LBUTTONDOWN.
  SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  pumpMessages(dialog);
}

class ColumnRefitTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    OpenDialogTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function only; without this check the
    // code below would go on without a usable dialog.
    if (HasFatalFailure()) return;
    // Wide enough that every table's columns leave room for the last one to fill.
    RECT window{};
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left + 400,
                 window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
    loadSample();
  }
  void loadSample() { loadAndWait(dialog, state, windowsPath(TAVREN_SAMPLE)); }
  void show(Page page) {
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page change has to be made by calling
    // switchTab.
    SendMessageW(state.tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    switchTab(state);
    pumpMessages(dialog);
  }
  void filter(const std::u16string& symbol) {
    setWindowText(state.symbolEdit, symbol);
    pumpMessages(dialog);
  }
};

TEST_F(ColumnRefitTest, AFilterThatDropsTheScrollBarLeavesNoStubBesideTheLastColumn) {
  // The filter typed on the table's own page, and on another page before the table is shown.
  for (const Page typedOn : {Page::Trades, Page::Summary}) {
    filter(u"");
    show(Page::Trades);
    const HWND trades = tableList(state, TableId::Trades);
    ASSERT_TRUE(hasVerticalScrollBar(trades)) << "the whole sample should need a scroll bar";
    ASSERT_EQ(columnsWidth(trades), clientWidth(trades));
    // On the Summary pass the filter shrinks the trades while their list is hidden, so the width
    // has to be right once that page is shown again.
    show(typedOn);
    filter(u"KGH.PL");
    show(Page::Trades);
    ASSERT_FALSE(hasVerticalScrollBar(trades)) << "one symbol's trades should fit a page";
    EXPECT_EQ(columnsWidth(trades), clientWidth(trades))
        << "typed on page " << static_cast<int>(typedOn);
    // And the scroll bar back: no column hides behind it.
    filter(u"");
    ASSERT_TRUE(hasVerticalScrollBar(trades));
    EXPECT_EQ(columnsWidth(trades), clientWidth(trades))
        << "typed on page " << static_cast<int>(typedOn);
  }
}

TEST_F(ColumnRefitTest, AColumnTheUserResizesRefitsTheLastColumnToTheEdge) {
  show(Page::Symbols);
  const HWND symbols = tableList(state, TableId::Symbols);
  ASSERT_EQ(columnsWidth(symbols), clientWidth(symbols));
  for (const int dx : {-25, 60}) {
    // Read anew on each pass, because the drags add up: from a width w the column goes to w - 25,
    // then to w + 35.
    const int before = columnWidths(symbols)[1];
    dragDivider(dialog, symbols, 1, dx);
    EXPECT_EQ(columnWidths(symbols)[1], before + dx) << "the drag did not reach the header";
    EXPECT_EQ(columnsWidth(symbols), clientWidth(symbols)) << "after a drag by " << dx;
  }
  // A double click on the divider fits the column to its texts: narrower than the drag left it.
  const int dragged = columnWidths(symbols)[1];
  doubleClickDivider(dialog, symbols, 1);
  // Without a smaller width the next check would prove nothing, since the columns already filled
  // the list before the double click.
  ASSERT_LT(columnWidths(symbols)[1], dragged);
  EXPECT_EQ(columnsWidth(symbols), clientWidth(symbols));
}

TEST_F(ColumnRefitTest, ASortKeepsEveryWidthAndAUserSetWidthStaysUntilANewLoad) {
  for (const TableId table :
       {TableId::Symbols, TableId::Trades, TableId::CashFlows, TableId::OpenPositions}) {
    const HWND list = tableList(state, table);
    const std::vector<int> fitted = columnWidths(list);
    for (int column = 0; column < columnCount(list); ++column) {
      // Two sorts in a row by one column cover both directions; neither the arrow nor the new
      // order may change a width.
      for (int click = 0; click < 2; ++click) {
        sortByColumn(state, list, column);
        pumpMessages(dialog);
        EXPECT_EQ(columnWidths(list), fitted)
            << "table " << static_cast<int>(table) << ", sorted by column " << column;
      }
    }
  }
  show(Page::Symbols);
  const HWND symbols = tableList(state, TableId::Symbols);
  const std::vector<int> fitted = columnWidths(symbols);
  dragDivider(dialog, symbols, 0, 40);
  const int userSet = columnWidths(symbols)[0];
  ASSERT_EQ(userSet, fitted[0] + 40);
  sortByColumn(state, symbols, 2);
  filter(u"PKN.PL");
  filter(u"");
  EXPECT_EQ(columnWidths(symbols)[0], userSet);
  loadSample();
  // The same sample in the same window must give the fitted widths again, so the 40 pixels of the
  // drag are gone.
  EXPECT_EQ(columnWidths(symbols), fitted);
}

}  // namespace
