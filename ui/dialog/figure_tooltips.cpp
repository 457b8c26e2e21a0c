// Figure tooltips on the real controls: summary rows, header items, chart info lines, status line.
#include "ui/dialog/figure_tooltips.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <cstddef>
#include <cwchar>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_layout.h"
#include "ui/dialog/control_ids.h"
#include "ui/list_views/window_text.h"
#include "ui/tables/figure_tips.h"
#include "ui/theme/theme_colors.h"

namespace {

// Wide enough for two lines of a tip at 96 DPI; the tooltip wraps at it.
constexpr int kTipWidthAt96Dpi = 420;
// Long enough to read two sentences.
constexpr int kTipShowMilliseconds = 30000;

COLORREF colorRef(const ThemeColor& color) { return RGB(color.red, color.green, color.blue); }

void addTool(HWND tip, HWND window, UINT_PTR id, UINT flags, std::u16string_view text) {
  std::u16string owned(text);  // the tooltip copies it
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = flags | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = id;
  tool.lpszText = asWide(owned);
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void setToolRect(HWND tip, HWND window, UINT_PTR id, const RECT& rect) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window;
  tool.uId = id;
  tool.rect = rect;
  SendMessageW(tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND headerOf(HWND list) { return reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)); }

void refreshHeaderTools(HWND tip, HWND header) {
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int column = 0; column < count; ++column) {
    RECT item{};
    if (SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&item)) != 0) {
      setToolRect(tip, header, static_cast<UINT_PTR>(column), item);
    }
  }
}

constexpr UINT_PTR kHeaderSubclassId = 1;

// Column widths change in many ways (a fit after a load, a refit, a drag or
// a double click on a divider) and a list need not pass its header's
// notifications on: so the tools take the items' places whenever the mouse
// moves over the header, before the tooltip (subclassed earlier) sees the move.
LRESULT CALLBACK followHeaderItems(HWND header, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR tip) {
  if (message == WM_MOUSEMOVE) refreshHeaderTools(reinterpret_cast<HWND>(tip), header);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(header, followHeaderItems, id);
  return DefSubclassProc(header, message, wParam, lParam);
}

void addHeaderTools(HWND tip, HWND list, TableId table) {
  const HWND header = headerOf(list);
  if (header == nullptr) return;
  const std::vector<std::u16string> titles = listColumnTitles(list);
  for (std::size_t column = 0; column < titles.size(); ++column) {
    const std::u16string_view text = columnTip(table, titles[column]);
    if (!text.empty()) addTool(tip, header, column, 0, text);
  }
  SetWindowSubclass(header, followHeaderItems, kHeaderSubclassId, reinterpret_cast<DWORD_PTR>(tip));
}

void addChartTools(HWND tip, HWND chart) {
  for (std::size_t line = 0; line < kChartInfoLineCount; ++line) {
    addTool(tip, chart, line, 0, chartInfoLineTip(line));
  }
}

constexpr UINT_PTR kSummaryRowTool = 0;
constexpr UINT_PTR kSummarySubclassId = 2;

RECT toolRect(HWND tip, HWND window, UINT_PTR id) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window;
  tool.uId = id;
  SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
  return tool.rect;
}

std::u16string toolText(HWND tip, HWND list) {
  wchar_t text[1024]{};
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = list;
  tool.uId = kSummaryRowTool;
  tool.lpszText = text;
  SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
  return fromWide(text, wcslen(text));
}

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The one tool of the summary list covers the row under the mouse and says
// that row's tip; off the rows it covers nothing. Wine's list view sends no
// info-tip notification, so the list's own tip cannot be used.
void followSummaryRow(HWND tip, HWND list, LPARAM mouse) {
  LVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(mouse), GET_Y_LPARAM(mouse)};
  const auto row =
      static_cast<int>(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  RECT rect{};
  std::u16string text;
  if (row >= 0) {
    rect.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    text = summaryRowTip(listCellText(list, row, 0));
  }
  if (text.empty()) rect = {};
  // The same place may hold another row after a scroll: the text tells.
  if (sameRect(rect, toolRect(tip, list, kSummaryRowTool)) && text == toolText(tip, list)) return;
  setToolRect(tip, list, kSummaryRowTool, rect);
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = list;
  tool.uId = kSummaryRowTool;
  tool.lpszText = asWide(text);
  SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT CALLBACK followSummaryRows(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR tip) {
  if (message == WM_MOUSEMOVE) followSummaryRow(reinterpret_cast<HWND>(tip), list, lParam);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(list, followSummaryRows, id);
  return DefSubclassProc(list, message, wParam, lParam);
}

void addSummaryRowTool(HWND tip, HWND list) {
  if (list == nullptr) return;
  addTool(tip, list, kSummaryRowTool, 0, u"");
  SetWindowSubclass(list, followSummaryRows, kSummarySubclassId, reinterpret_cast<DWORD_PTR>(tip));
}

RECT toRect(const ChartRect& r) { return {r.left, r.top, r.right, r.bottom}; }

void refreshChartTools(HWND tip, HWND chart) {
  if (chart == nullptr) return;
  RECT client{};
  GetClientRect(chart, &client);
  const UINT windowDpi = GetDpiForWindow(chart);
  const ChartInfoBox box = chartInfoBox({client.left, client.top, client.right, client.bottom},
                                        windowDpi > 0 ? static_cast<int>(windowDpi) : 96);
  setToolRect(tip, chart, 0, toRect(box.line1));
  setToolRect(tip, chart, 1, toRect(box.line2));
}

}  // namespace

void createFigureTooltips(MainDialog& dialog) {
  const HWND tip =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                      WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, dialog.hwnd, nullptr, dialog.instance, nullptr);
  if (tip == nullptr) return;  // the figures stay without tips; nothing else depends on them
  dialog.figureTips = tip;
  SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kTipShowMilliseconds);
  setFigureTooltipsFont(dialog, dialog.dialogFont.get());
  for (const TableView& view : tableViews()) {
    addHeaderTools(tip, tableList(dialog, view.table), view.table);
  }
  if (dialog.chart.hwnd != nullptr) addChartTools(tip, dialog.chart.hwnd);
  addTool(tip, dialog.hwnd, reinterpret_cast<UINT_PTR>(GetDlgItem(dialog.hwnd, kStatusId)),
          TTF_IDISHWND, statusLineTip());
  addSummaryRowTool(tip, tableList(dialog, TableId::Summary));
  refreshFigureTooltips(dialog);
}

void refreshFigureTooltips(MainDialog& dialog) {
  if (dialog.figureTips == nullptr) return;
  for (const TableView& view : tableViews()) {
    if (const HWND header = headerOf(tableList(dialog, view.table))) {
      refreshHeaderTools(dialog.figureTips, header);
    }
  }
  refreshChartTools(dialog.figureTips, dialog.chart.hwnd);
}

void setFigureTooltipsFont(const MainDialog& dialog, HFONT font) {
  const HWND tip = dialog.figureTips;
  if (tip == nullptr) return;
  if (font != nullptr) SendMessageW(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, MulDiv(kTipWidthAt96Dpi, dialog.dpi, 96));
}

void themeFigureTooltips(const MainDialog& dialog) {
  const HWND tip = dialog.figureTips;
  if (tip == nullptr) return;
  if (const std::optional<CellColors> own = tooltipColors(dialog.dark)) {
    // A visual style paints its own background over any colour that is set.
    SetWindowTheme(tip, L"", L"");
    SendMessageW(tip, TTM_SETTIPBKCOLOR, colorRef(own->background), 0);
    SendMessageW(tip, TTM_SETTIPTEXTCOLOR, colorRef(own->text), 0);
  } else {
    SetWindowTheme(tip, nullptr, nullptr);
    SendMessageW(tip, TTM_SETTIPBKCOLOR, GetSysColor(COLOR_INFOBK), 0);
    SendMessageW(tip, TTM_SETTIPTEXTCOLOR, GetSysColor(COLOR_INFOTEXT), 0);
  }
}
