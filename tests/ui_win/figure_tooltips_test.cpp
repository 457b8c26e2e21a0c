// The real dialog's figure tooltips (summary rows, headers, chart lines, status line) and F1.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "chart/chart_layout.h"
#include "dialog_harness.h"
#include "open_dialog_test.h"
#include "text/unicode.h"
#include "ui/decisions/guide_file.h"
#include "ui/dialog/control_ids.h"
#include "ui/list_views/window_text.h"
#include "ui/tables/figure_tips.h"

namespace {

// What the injected opener was asked to open; the tests run on one thread.
std::vector<std::u16string>& openedGuides() {
  // One list is shared by every test in the process, so SetUp clears it; the checks for exactly
  // one opened guide depend on that.
  static std::vector<std::u16string> opened;
  return opened;
}

// Takes the place of the real opener through state.openGuideFile: the path is kept for the test,
// and true tells the dialog that the guide opened.
bool recordGuide(const std::u16string& path) {
  openedGuides().push_back(path);
  return true;
}

// Answering false sends the dialog down its failure path, which the last test reads back from the
// status line.
bool refuseGuide(const std::u16string&) { return false; }

// Binary mode keeps line ends as they are on disk, so two files compare byte for byte. A file that
// cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A null module means the running executable, so the guide is looked for next to the test program
// itself.
std::filesystem::path guideBesideThisTest() {
  wchar_t buffer[MAX_PATH]{};
  GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(buffer).parent_path() / L"pomoc.md";
}

// A tool is known by its window and id together. Id 0 alone is ambiguous: the summary's row tool,
// a header's first column and the chart's first line all have it.
struct Tool {
  HWND window = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
};

// Asks for the count, then for each tool by index. An index the control does not answer is
// skipped, so the result may be shorter than the count. Texts are left to toolText.
std::vector<Tool> toolsOf(HWND tip) {
  std::vector<Tool> tools;
  const int count = static_cast<int>(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    if (SendMessageW(tip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&info)) == 0)
      continue;
    tools.push_back({info.hwnd, info.uId, info.rect});
  }
  return tools;
}

// The text the tooltip shows for one tool.
std::u16string toolText(HWND tip, HWND window, UINT_PTR id) {
  // Starts as zeros, so a tool without a text reads as an empty string.
  wchar_t text[1024]{};
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.hwnd = window;
  info.uId = id;
  info.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&info));
  return fromWide(text, wcslen(text));
}

const Tool* findTool(const std::vector<Tool>& tools, HWND window, UINT_PTR id) {
  for (const Tool& tool : tools) {
    if (tool.window == window && tool.id == id) return &tool;
  }
  return nullptr;
}

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

// The mouse over a header, as a user moves it there to read a tip.
void hover(HWND header) { SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4)); }

class FigureTooltipsTest : public OpenDialogTest {
 protected:
  void SetUp() override {
    OpenDialogTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function only; without this check the
    // load would go on without a usable dialog.
    if (HasFatalFailure()) return;
    loadAndWait(dialog, state, windowsPath(TAVREN_SAMPLE));
    openedGuides().clear();
  }

  // The text of the summary's row tool once the mouse has moved over `row`.
  std::u16string hoverRow(int row) {
    // The row is scrolled fully into view first, because item rectangles are in client coordinates
    // and a row out of sight would put the mouse point outside the list.
    const HWND list = GetDlgItem(dialog, kSummaryListId);
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
    RECT item{};
    // LVM_GETITEMRECT reads `left` as the wanted part before it writes the rectangle: the label
    // gives a point on the first column, the bounds below give the whole row that the tool must
    // cover.
    item.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(item.left + 8, (item.top + item.bottom) / 2));
    const Tool* tool = findTool(toolsOf(state.figureTips), list, 0);
    if (tool == nullptr) return u"<no tool>";
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&bounds));
    EXPECT_TRUE(sameRect(tool->rect, bounds)) << "row " << row;
    return toolText(state.figureTips, list, 0);
  }

  // The key is posted, not sent, so that it passes through the message pump as a typed one does.
  // It goes to the focused window, hence SetFocus first.
  void pressF1() {
    SetFocus(GetDlgItem(dialog, kSummaryListId));
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_F1, 1);
    pumpMessages(dialog);
  }
};

TEST_F(FigureTooltipsTest, EverySummaryRowShowsItsTipUnderTheMouse) {
  const HWND list = GetDlgItem(dialog, kSummaryListId);
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  // Guards the loop below, which would pass on an empty table without checking anything.
  ASSERT_GT(rows, 20);
  bool sawXirr = false;
  for (int row = 0; row < rows; ++row) {
    const std::u16string label = listCellText(list, row, 0);
    const std::u16string tip = hoverRow(row);
    EXPECT_FALSE(tip.empty()) << wideToUtf8(label);
    EXPECT_EQ(tip, summaryRowTip(label)) << wideToUtf8(label);
    sawXirr = sawXirr || label == u"XIRR (annualizowana stopa zwrotu)";
  }
  EXPECT_TRUE(sawXirr);
}

TEST_F(FigureTooltipsTest, OffTheRowsTheSummaryShowsNoTip) {
  // Gives the row tool a text and a rectangle first, so that finding both empty afterwards shows
  // they were taken away again.
  hoverRow(0);
  const HWND list = GetDlgItem(dialog, kSummaryListId);
  RECT client{};
  GetClientRect(list, &client);
  // Right of the two columns, where no row reaches.
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(client.right - 4, client.bottom - 4));
  const Tool* tool = findTool(toolsOf(state.figureTips), list, 0);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(toolText(state.figureTips, list, 0).empty());
  EXPECT_TRUE(IsRectEmpty(&tool->rect));
}

TEST_F(FigureTooltipsTest, EveryHeaderItemHasItsToolOverIt) {
  ASSERT_NE(state.figureTips, nullptr);
  for (std::size_t t = 0; t < kTableCount; ++t) {
    const auto table = static_cast<TableId>(t);
    const HWND list = tableList(state, table);
    const HWND header = headerOf(list);
    // The tools are read after the mouse move, so whatever the dialog updates on a hover is
    // already in place.
    hover(header);
    const std::vector<Tool> tools = toolsOf(state.figureTips);
    const std::vector<std::u16string> titles = listColumnTitles(list);
    for (std::size_t column = 0; column < titles.size(); ++column) {
      const Tool* tool = findTool(tools, header, column);
      if (titles[column].empty()) {
        EXPECT_EQ(tool, nullptr) << "the filler column needs no tip";
        continue;
      }
      ASSERT_NE(tool, nullptr) << "table " << t << " column " << column;
      EXPECT_EQ(toolText(state.figureTips, header, column), columnTip(table, titles[column]));
      RECT item{};
      SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&item));
      EXPECT_TRUE(sameRect(tool->rect, item)) << "table " << t << " column " << column;
    }
  }
}

TEST_F(FigureTooltipsTest, AWiderColumnMovesTheToolsAfterIt) {
  const HWND list = tableList(state, TableId::Trades);
  const HWND header = headerOf(list);
  const int first = static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0));
  // A first column of 100 pixels becomes 160, so the second title starts 60 pixels further right
  // and its tool has to follow.
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, first + 60);
  pumpMessages(dialog);
  hover(header);
  RECT second{};
  SendMessageW(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  const Tool* tool = findTool(toolsOf(state.figureTips), header, 1);
  ASSERT_NE(tool, nullptr);
  EXPECT_TRUE(sameRect(tool->rect, second)) << tool->rect.left << " against " << second.left;
}

TEST_F(FigureTooltipsTest, TheChartHasOneToolPerInfoLineOverIt) {
  SetWindowPos(dialog, nullptr, 0, 0, 1200, 800, SWP_NOMOVE | SWP_NOZORDER);
  pumpMessages(dialog);
  const HWND chart = state.chart.hwnd;
  ASSERT_NE(chart, nullptr);
  const std::vector<Tool> tools = toolsOf(state.figureTips);
  int onChart = 0;
  // Counting all tools on the chart also catches a surplus one, which the lookups by line below
  // would not notice.
  for (const Tool& tool : tools) onChart += tool.window == chart ? 1 : 0;
  EXPECT_EQ(onChart, static_cast<int>(kChartInfoLineCount));
  RECT client{};
  GetClientRect(chart, &client);
  const ChartInfoBox box = chartInfoBox({client.left, client.top, client.right, client.bottom},
                                        static_cast<int>(GetDpiForWindow(chart)));
  // The order matters: the index in this array is the tool's id and the argument of
  // chartInfoLineTip.
  const ChartRect lines[] = {box.line1, box.line2};
  for (std::size_t line = 0; line < kChartInfoLineCount; ++line) {
    const Tool* tool = findTool(tools, chart, line);
    ASSERT_NE(tool, nullptr) << line;
    EXPECT_EQ(toolText(state.figureTips, chart, line), chartInfoLineTip(line));
    const RECT expected{lines[line].left, lines[line].top, lines[line].right, lines[line].bottom};
    EXPECT_TRUE(sameRect(tool->rect, expected)) << line;
  }
}

TEST_F(FigureTooltipsTest, TheStatusLineExplainsItsFigures) {
  const HWND status = GetDlgItem(dialog, kStatusId);
  // This tool belongs to the dialog and has the control's handle as its id, unlike the list,
  // header and chart tools, which belong to their own window and have a small index.
  const Tool* tool =
      findTool(toolsOf(state.figureTips), dialog, reinterpret_cast<UINT_PTR>(status));
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(toolText(state.figureTips, dialog, reinterpret_cast<UINT_PTR>(status)),
            statusLineTip());
  EXPECT_NE(windowText(status).find(u"Saldo: "), std::u16string::npos);
}

TEST_F(FigureTooltipsTest, F1OpensTheGuideBesideTheProgram) {
  // The stream in the next block is a temporary, closed at the end of its statement, so the whole
  // file is on disk before F1 is pressed.
  const std::filesystem::path beside = guideBesideThisTest();
  { std::ofstream(beside, std::ios::binary) << "# pomoc obok programu\n"; }
  state.openGuideFile = recordGuide;
  pressF1();
  // Removed before the assertions, so that a failing one cannot leave the file for the next test,
  // which needs it absent.
  std::filesystem::remove(beside);
  ASSERT_EQ(openedGuides().size(), 1u);
  EXPECT_EQ(std::filesystem::path(asWide(openedGuides()[0])), beside);
}

TEST_F(FigureTooltipsTest, F1WithoutOneBesideWritesTheBuiltInGuide) {
  // A guide left beside the program would be opened in place of the built-in one. Removing a file
  // that is not there is no error.
  std::filesystem::remove(guideBesideThisTest());
  state.openGuideFile = recordGuide;
  pressF1();
  ASSERT_EQ(openedGuides().size(), 1u);
  const std::filesystem::path written(asWide(openedGuides()[0]));
  EXPECT_EQ(written.filename(), std::filesystem::path(asWide(kBuiltInGuideFileName)));
  // The guide the program writes must equal the document in the source tree byte for byte, so a
  // change to one without the other fails here.
  EXPECT_EQ(fileBytes(written), fileBytes(TAVREN_SOURCE_DIR "/docs/pomoc.md"));
}

TEST_F(FigureTooltipsTest, AGuideThatCannotOpenIsSaidInTheStatusLine) {
  state.openGuideFile = refuseGuide;
  pressF1();
  // rfind with position 0 matches at the start only: the status line must begin with the failure
  // text and may go on after it.
  EXPECT_EQ(windowText(GetDlgItem(dialog, kStatusId)).rfind(kGuideFailedStatus, 0), 0u);
}

}  // namespace
