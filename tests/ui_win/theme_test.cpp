// The real dialog in the light and the dark theme, its lists, controls, rows and chart read back.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart_capture.h"
#include "dialog_harness.h"
#include "ui/dialog/main_dialog.h"
#include "ui/tables/row_kind.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_rows.h"
#include "ui/dialog/theme.h"
#include "ui/theme/theme_colors.h"

// The setting is written into this prefix's registry and the dialog opened or told of the change;
// then the list views, the controls' colours, the rows' custom draw and the chart are read back.

namespace {

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
constexpr LONG_PTR kUntouched = 0x7E57;

std::optional<DWORD> readSetting() {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD,
                   nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

// None removes the value, as in a new prefix.
void writeSetting(std::optional<DWORD> value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalizeKey, 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  if (value) {
    const DWORD data = *value;
    EXPECT_EQ(RegSetValueExW(key, kLightThemeValue, 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&data), sizeof(data)),
              ERROR_SUCCESS);
  } else {
    RegDeleteValueW(key, kLightThemeValue);
  }
  RegCloseKey(key);
}

COLORREF colorRef(const ThemeColor& color) { return RGB(color.red, color.green, color.blue); }

COLORREF brushColor(HBRUSH brush) {
  LOGBRUSH info{};
  if (GetObjectW(brush, sizeof(info), &info) != sizeof(info)) return CLR_INVALID;
  return info.lbColor;
}

std::string colorText(COLORREF color) {
  return "RGB(" + std::to_string(GetRValue(color)) + ", " + std::to_string(GetGValue(color)) +
         ", " + std::to_string(GetBValue(color)) + ")";
}

// The chart child rendered into a bitmap of its size through WM_PRINTCLIENT;
// the colour of its pixel (x, y).
COLORREF chartPixel(HWND chart, int x, int y) {
  const ChartColor pixel = captureClient(chart, CaptureBy::PrintClient).at(x, y);
  return RGB(pixel.red, pixel.green, pixel.blue);
}

struct DrawAnswer {
  LRESULT sent = 0;              // what SendMessageW returned
  LONG_PTR result = kUntouched;  // DWLP_MSGRESULT afterwards
  COLORREF text = CLR_INVALID;
  COLORREF background = CLR_INVALID;
};

// One custom-draw notification as the list view sends it; what the dialog answers.
DrawAnswer sendCustomDraw(HWND dialog, HWND list, DWORD stage, int item = 0, int subItem = 0,
                          LPARAM itemParam = 0) {
  NMLVCUSTOMDRAW draw{};
  draw.nmcd.hdr.hwndFrom = list;
  draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
  draw.nmcd.hdr.code = NM_CUSTOMDRAW;
  draw.nmcd.dwDrawStage = stage;
  draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
  draw.nmcd.lItemlParam = itemParam;
  draw.iSubItem = subItem;
  draw.clrText = CLR_INVALID;
  draw.clrTextBk = CLR_INVALID;
  SetWindowLongPtrW(dialog, DWLP_MSGRESULT, kUntouched);
  DrawAnswer answer;
  answer.sent =
      SendMessageW(dialog, WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
  answer.result = GetWindowLongPtrW(dialog, DWLP_MSGRESULT);
  answer.text = draw.clrText;
  answer.background = draw.clrTextBk;
  return answer;
}

// A handled stage: the answer in DWLP_MSGRESULT, which the dialog returns.
void expectAnswer(const DrawAnswer& answer, LONG_PTR expected) {
  EXPECT_EQ(answer.result, expected);
  EXPECT_EQ(answer.sent, expected);
}

LPARAM itemParam(HWND list, int row) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = readSetting(); }

  void TearDown() override {
    if (dialog != nullptr) DestroyWindow(dialog);
    writeSetting(saved);
  }

  void open(std::optional<DWORD> setting) {
    writeSetting(setting);
    dialog = openDialog(state);
    ASSERT_NE(dialog, nullptr) << "the dialog could not be created (is there a display?)";
  }

  void load() {
    loadAndWait(dialog, state, windowsPath(writeAccountWorkbook("theme-account.xlsx")));
    pumpMessages(dialog);
  }

  // Straight to the dialog procedure: the window's default handling answers
  // this message with DWLP_MSGRESULT, which hides what the procedure returned.
  INT_PTR sendSettingChange(const wchar_t* area) {
    const INT_PTR result = dialogProc(dialog, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(area));
    pumpMessages(dialog);
    return result;
  }

  std::vector<HWND> lists() const {
    return {tableList(state, TableId::Summary), tableList(state, TableId::Symbols), tableList(state, TableId::Trades), tableList(state, TableId::CashFlows), tableList(state, TableId::Tax)};
  }

  // Everything the theme sets and the tests can read back.
  void expectTheme(bool dark) {
    const ControlColors colors = controlColors(dark);
    EXPECT_EQ(state.dark, dark);
    EXPECT_EQ(state.bgColor, colorRef(colors.background));
    EXPECT_EQ(state.textColor, colorRef(colors.text));
    ASSERT_NE(state.ctlBrush, nullptr);
    EXPECT_EQ(brushColor(state.ctlBrush), colorRef(colors.brush));
    const COLORREF listBackground = dark ? RGB(32, 32, 32) : CLR_NONE;
    for (HWND list : lists()) {
      SCOPED_TRACE(GetDlgCtrlID(list));
      EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0)), listBackground);
      EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0)),
                listBackground);
      EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)),
                dark ? RGB(240, 240, 240) : RGB(16, 16, 16));
    }
    // The four control-colour messages: the theme's colours into the DC and the brush back.
    const HDC dc = CreateCompatibleDC(nullptr);
    // The read-only file field asks as a static does, so it keeps the brush; the
    // edits the user types into ask as edits and get the field colour.
    const UINT messages[] = {WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORSTATIC};
    for (const UINT message : messages) {
      SetTextColor(dc, RGB(1, 2, 3));
      SetBkColor(dc, RGB(4, 5, 6));
      const auto brush = reinterpret_cast<HBRUSH>(
          SendMessageW(dialog, message, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(state.fileEdit)));
      EXPECT_EQ(brush, state.ctlBrush) << message;
      EXPECT_EQ(GetTextColor(dc), dark ? RGB(240, 240, 240) : RGB(16, 16, 16)) << message;
      EXPECT_EQ(GetBkColor(dc), dark ? RGB(32, 32, 32) : RGB(245, 245, 245)) << message;
    }
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    const auto fieldBrush = reinterpret_cast<HBRUSH>(
        SendMessageW(dialog, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(state.valueEdit)));
    EXPECT_EQ(fieldBrush, state.fieldBrush);
    EXPECT_EQ(brushColor(fieldBrush), colorRef(colors.field));
    EXPECT_NE(brushColor(fieldBrush), brushColor(state.ctlBrush));
    EXPECT_EQ(GetTextColor(dc), dark ? RGB(240, 240, 240) : RGB(16, 16, 16));
    EXPECT_EQ(GetBkColor(dc), colorRef(colors.field));
    DeleteDC(dc);
    // The tab strip's own DC: the brush, but its label colours stay the control's.
    const HDC tabDc = GetDC(state.tabs);
    SetTextColor(tabDc, RGB(1, 2, 3));
    SetBkColor(tabDc, RGB(4, 5, 6));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG,
                                                    reinterpret_cast<WPARAM>(tabDc),
                                                    reinterpret_cast<LPARAM>(dialog))),
              state.ctlBrush);
    EXPECT_EQ(GetTextColor(tabDc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(tabDc), RGB(4, 5, 6));
    ReleaseDC(state.tabs, tabDc);
    EXPECT_EQ(state.chart.dark, dark);
  }

  MainDialog state;
  HWND dialog = nullptr;
  std::optional<DWORD> saved;
};

TEST_F(ThemeTest, AZeroSettingStartsDark) {
  open(0);
  expectTheme(true);
  ASSERT_NE(state.chart.hwnd, nullptr);
  // The chart's state without data, in the dark palette.
  EXPECT_EQ(chartPixel(state.chart.hwnd, 1, 1), RGB(24, 24, 24));
}

TEST_F(ThemeTest, AOneOrMissingSettingStartsLight) {
  for (const std::optional<DWORD> setting : {std::optional<DWORD>(1), std::optional<DWORD>()}) {
    SCOPED_TRACE(setting ? "value 1" : "no value");
    open(setting);
    expectTheme(false);
    ASSERT_NE(state.chart.hwnd, nullptr);
    EXPECT_EQ(chartPixel(state.chart.hwnd, 1, 1), RGB(245, 245, 245));
    TearDown();
    dialog = nullptr;
    state.dialogFont = nullptr;
    state.ctlBrush = nullptr;
  }
}

TEST_F(ThemeTest, TheColourSetChangeRecoloursEverythingAndOtherChangesNothing) {
  open(1);
  load();
  expectTheme(false);
  ASSERT_NE(state.chart.hwnd, nullptr);
  EXPECT_EQ(chartPixel(state.chart.hwnd, 1, 1), RGB(250, 250, 250));

  // The setting moves to dark, but only the colour-set change is acted on.
  writeSetting(0);
  const HBRUSH lightBrush = state.ctlBrush;
  for (const wchar_t* other : {static_cast<const wchar_t*>(nullptr), L"", L"Policy",
                               L"intl", L"ImmersiveColorSetX", L"WindowsThemeElement"}) {
    EXPECT_EQ(sendSettingChange(other), TRUE);
    expectTheme(false);
    EXPECT_EQ(state.ctlBrush, lightBrush);
  }

  EXPECT_EQ(sendSettingChange(L"ImmersiveColorSet"), TRUE);
  expectTheme(true);
  EXPECT_EQ(chartPixel(state.chart.hwnd, 1, 1), RGB(24, 24, 24));
  // The old brush was deleted, not leaked.
  EXPECT_EQ(GetObjectType(lightBrush), 0u);

  // Applying the same theme again is harmless; the name's case does not matter.
  const HBRUSH darkBrush = state.ctlBrush;
  EXPECT_EQ(sendSettingChange(L"immersivecolorset"), TRUE);
  expectTheme(true);
  EXPECT_EQ(GetObjectType(darkBrush), 0u);

  // As the system delivers it: through the window's message handling.
  writeSetting(1);
  SendMessageW(dialog, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"IMMERSIVECOLORSET"));
  pumpMessages(dialog);
  expectTheme(false);
  EXPECT_EQ(chartPixel(state.chart.hwnd, 1, 1), RGB(250, 250, 250));
}

// A pixel of the dialog as it is on the screen, at a point of its client area.
COLORREF screenPixel(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  const HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return color;
}

TEST_F(ThemeTest, SwitchingToLightRepaintsTheDialogsBackgroundAndTheLabels) {
  open(0);
  load();
  RedrawWindow(dialog, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The dialog's own background left of the first label, and inside that label.
  const HWND label = FindWindowExW(dialog, nullptr, L"Static", L"&Plik:");
  ASSERT_NE(label, nullptr);
  const RECT place = childRect(dialog, label);
  const POINT spots[] = {{2, 2}, {place.right - 1, place.bottom - 1}};
  for (const POINT& spot : spots) {
    EXPECT_EQ(colorText(screenPixel(dialog, spot.x, spot.y)), colorText(brushColor(state.ctlBrush)))
        << spot.x << "," << spot.y;
  }
  writeSetting(1);
  EXPECT_EQ(sendSettingChange(L"ImmersiveColorSet"), TRUE);
  expectTheme(false);
  for (const POINT& spot : spots) {
    EXPECT_EQ(colorText(screenPixel(dialog, spot.x, spot.y)), colorText(brushColor(state.ctlBrush)))
        << spot.x << "," << spot.y;
  }
}

// The figure tooltip shown with a tip's text at a fixed place on the screen,
// as the mouse would show it; the colour of a pixel inside its frame, clear of
// the text.
COLORREF shownTipBackground(HWND dialog, HWND tip) {
  std::wstring text = L"Roczna stopa zwrotu wa\u017Cona pieni\u0119dzem";
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = dialog;
  tool.uId = 0x7E57;
  tool.lpszText = text.data();
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(200, 200));
  SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  pumpMessages(dialog);
  UpdateWindow(tip);
  RECT shown{};
  GetWindowRect(tip, &shown);
  const HDC screen = GetDC(nullptr);
  const COLORREF color = GetPixel(screen, shown.left + 3, shown.bottom - 3);
  ReleaseDC(nullptr, screen);
  SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  pumpMessages(dialog);
  return color;
}

TEST_F(ThemeTest, TheFigureTooltipsFollowTheLiveTheme) {
  open(0);
  ASSERT_NE(state.figureTips, nullptr);
  const std::optional<CellColors> dark = tooltipColors(true);
  ASSERT_TRUE(dark.has_value());
  EXPECT_EQ(colorText(shownTipBackground(dialog, state.figureTips)),
            colorText(colorRef(dark->background)));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(state.figureTips, TTM_GETTIPTEXTCOLOR, 0, 0)),
            colorRef(dark->text));
  writeSetting(1);
  EXPECT_EQ(sendSettingChange(L"ImmersiveColorSet"), TRUE);
  EXPECT_EQ(colorText(shownTipBackground(dialog, state.figureTips)),
            colorText(GetSysColor(COLOR_INFOBK)));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(state.figureTips, TTM_GETTIPTEXTCOLOR, 0, 0)),
            GetSysColor(COLOR_INFOTEXT));
  writeSetting(0);
  EXPECT_EQ(sendSettingChange(L"ImmersiveColorSet"), TRUE);
  EXPECT_EQ(colorText(shownTipBackground(dialog, state.figureTips)),
            colorText(colorRef(dark->background)));
}

struct TableCase {
  HWND list;
  TableRows rows;   // the builders' rows in the dialog's order
  bool ownerData;   // items without lParam: the draw gets 0
  bool summary;
};

class ThemeCustomDrawTest : public ThemeTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::vector<TableCase> tables() const {
    const Report& report = state.report;
    return {{tableList(state, TableId::Summary), buildSummaryRows(report), false, true},
            {tableList(state, TableId::Symbols), buildSymbolRows(report, tableState(state, TableId::Symbols).sort), true, false},
            {tableList(state, TableId::Trades), buildTradeRows(report, tableState(state, TableId::Trades).sort), true, false},
            {tableList(state, TableId::CashFlows), buildCashRows(report, tableState(state, TableId::CashFlows).sort), true, false},
            {tableList(state, TableId::Tax), buildTaxRows(report), false, false}};
  }
};

TEST_P(ThemeCustomDrawTest, EveryCellOfEveryTableByKindParityAndColumn) {
  const bool dark = GetParam();
  open(dark ? 0 : 1);
  load();
  ASSERT_EQ(state.dark, dark);
  std::vector<bool> kindSeen(4, false);
  for (const TableCase& table : tables()) {
    SCOPED_TRACE(GetDlgCtrlID(table.list));
    expectAnswer(sendCustomDraw(dialog, table.list, CDDS_PREPAINT), CDRF_NOTIFYITEMDRAW);
    expectAnswer(sendCustomDraw(dialog, table.list, CDDS_ITEMPREPAINT),
                 CDRF_NOTIFYSUBITEMDRAW | CDRF_NEWFONT);
    for (const DWORD other : {static_cast<DWORD>(CDDS_POSTPAINT),
                              static_cast<DWORD>(CDDS_ITEMPOSTPAINT),
                              static_cast<DWORD>(CDDS_ITEMPOSTPAINT | CDDS_SUBITEM)}) {
      // Not handled: the default answer 0, and no colour written.
      const DrawAnswer ignored = sendCustomDraw(dialog, table.list, other);
      EXPECT_EQ(ignored.sent, 0) << other;
      EXPECT_TRUE(ignored.result == 0 || ignored.result == kUntouched) << other;
      EXPECT_EQ(ignored.text, CLR_INVALID) << other;
      EXPECT_EQ(ignored.background, CLR_INVALID) << other;
    }

    const int rows = static_cast<int>(rowCount(table.rows));
    ASSERT_EQ(SendMessageW(table.list, LVM_GETITEMCOUNT, 0, 0), rows);
    for (int row = 0; row < rows; ++row) {
      const RowKind kind = rowKind(table.rows, static_cast<std::size_t>(row));
      kindSeen[static_cast<std::size_t>(kind)] = true;
      const LPARAM param = table.ownerData ? 0 : itemParam(table.list, row);
      for (int column = 0; column < static_cast<int>(table.rows.columnCount); ++column) {
        const DrawAnswer cell = sendCustomDraw(dialog, table.list,
                                               CDDS_ITEMPREPAINT | CDDS_SUBITEM, row, column, param);
        const CellColors expected = cellColors(CellToColour{
            kind, static_cast<std::uint64_t>(row), column, table.summary, dark});
        expectAnswer(cell, CDRF_NEWFONT);
        EXPECT_EQ(cell.text, colorRef(expected.text))
            << "row " << row << " column " << column << ": " << colorText(cell.text);
        EXPECT_EQ(cell.background, colorRef(expected.background))
            << "row " << row << " column " << column << ": " << colorText(cell.background);
      }
    }
  }
  // The account has rows of every kind, so every colour rule was reached.
  for (std::size_t kind = 0; kind < kindSeen.size(); ++kind) EXPECT_TRUE(kindSeen[kind]) << kind;
}

TEST_P(ThemeCustomDrawTest, TheDesignsColoursForSummaryAndTradeRows) {
  const bool dark = GetParam();
  open(dark ? 0 : 1);
  load();
  // A gain row of the summary: the label in the normal text colour on the
  // alternating background, the value in green.
  const TableRows summary = buildSummaryRows(state.report);
  int gainRow = -1;
  for (std::size_t row = 0; row < rowCount(summary) && gainRow < 0; ++row) {
    if (rowKind(summary, row) == RowKind::Gain) gainRow = static_cast<int>(row);
  }
  ASSERT_GE(gainRow, 0);
  const LPARAM gainParam = itemParam(tableList(state, TableId::Summary), gainRow);
  const COLORREF alternating = gainRow % 2 == 0 ? (dark ? RGB(38, 38, 38) : RGB(248, 248, 248))
                                                : (dark ? RGB(28, 28, 28) : RGB(255, 255, 255));
  const DrawAnswer label = sendCustomDraw(dialog, tableList(state, TableId::Summary),
                                          CDDS_ITEMPREPAINT | CDDS_SUBITEM, gainRow, 0, gainParam);
  EXPECT_EQ(label.text, dark ? RGB(240, 240, 240) : RGB(16, 16, 16));
  EXPECT_EQ(label.background, alternating);
  const DrawAnswer value = sendCustomDraw(dialog, tableList(state, TableId::Summary),
                                          CDDS_ITEMPREPAINT | CDDS_SUBITEM, gainRow, 1, gainParam);
  EXPECT_EQ(value.text, dark ? RGB(100, 255, 100) : RGB(10, 128, 10));
  EXPECT_EQ(value.background, alternating);

  // A loss trade (an owner-data row, no lParam) is red on red throughout.
  const TableRows trades = buildTradeRows(state.report, tableState(state, TableId::Trades).sort);
  int lossRow = -1;
  for (std::size_t row = 0; row < rowCount(trades) && lossRow < 0; ++row) {
    if (rowKind(trades, row) == RowKind::Loss) lossRow = static_cast<int>(row);
  }
  ASSERT_GE(lossRow, 0);
  for (int column : {0, 3}) {
    const DrawAnswer cell =
        sendCustomDraw(dialog, tableList(state, TableId::Trades), CDDS_ITEMPREPAINT | CDDS_SUBITEM, lossRow, column);
    EXPECT_EQ(cell.text, dark ? RGB(255, 100, 100) : RGB(190, 10, 10));
    EXPECT_EQ(cell.background, dark ? RGB(60, 16, 16) : RGB(255, 226, 226));
  }

  // An item-by-item row whose data is no kind is drawn plain.
  const DrawAnswer unknown =
      sendCustomDraw(dialog, tableList(state, TableId::Tax), CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1, 0, 17);
  EXPECT_EQ(unknown.text, dark ? RGB(240, 240, 240) : RGB(16, 16, 16));
  EXPECT_EQ(unknown.background, dark ? RGB(28, 28, 28) : RGB(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Theme, ThemeCustomDrawTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("Dark") : std::string("Light");
                         });

}  // namespace

namespace {

// High contrast. Wine keeps it off (SPI_SETHIGHCONTRAST fails with
// ERROR_INVALID_SPI_VALUE), so the choice is handed to the dialog as the
// settings would make it, in system colours set with SetSysColors; the
// messages that ask the dialog to read the settings again are then seen to
// bring back the palettes, as the setting is off.
class HighContrastTest : public ThemeTest {
 protected:
  static constexpr int kEntries[] = {COLOR_WINDOW,  COLOR_WINDOWTEXT, COLOR_BTNFACE,
                                     COLOR_BTNTEXT, COLOR_HIGHLIGHT,  COLOR_GRAYTEXT,
                                     COLOR_HOTLIGHT};
  static constexpr int kCount = static_cast<int>(std::size(kEntries));

  void SetUp() override {
    ThemeTest::SetUp();
    for (int i = 0; i < kCount; ++i) savedColors[i] = GetSysColor(kEntries[i]);
    // A scheme of its own, every entry a colour no palette uses.
    const COLORREF scheme[kCount] = {RGB(0, 0, 40),    RGB(255, 255, 1), RGB(30, 0, 30),
                                     RGB(1, 255, 255), RGB(0, 200, 2),   RGB(180, 180, 3),
                                     RGB(255, 0, 254)};
    ASSERT_TRUE(SetSysColors(kCount, kEntries, scheme));
  }

  void TearDown() override {
    SetSysColors(kCount, kEntries, savedColors);
    ThemeTest::TearDown();
  }

  void turnOn() {
    applyThemeChoice(state, ThemeChoice{false, readSystemColors()});
    pumpMessages(dialog);
  }

  COLORREF savedColors[kCount] = {};

  // The chart as drawn now: how many of its pixels have `color`.
  int chartPixelsOf(COLORREF color) {
    const ChartColor wanted{GetRValue(color), GetGValue(color), GetBValue(color)};
    return pixelsOf(captureClient(state.chart.hwnd, CaptureBy::PrintClient), wanted);
  }

  void expectHighContrast() {
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_FALSE(state.dark);
    ASSERT_TRUE(state.highContrast.has_value());
    std::vector<HWND> everyList = lists();
    everyList.push_back(tableList(state, TableId::OpenPositions));
    for (HWND list : everyList) {
      SCOPED_TRACE(GetDlgCtrlID(list));
      EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETBKCOLOR, 0, 0)), window);
      EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0)), window);
      EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0)), text);
    }
    // The labels, buttons, edits and the dialog itself are left to the system.
    const HDC dc = CreateCompatibleDC(nullptr);
    const UINT messages[] = {WM_CTLCOLORBTN, WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_CTLCOLOREDIT};
    for (const UINT message : messages) {
      SetTextColor(dc, RGB(1, 2, 3));
      EXPECT_EQ(dialogProc(dialog, message, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(state.valueEdit)),
                FALSE)
          << message;
      EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3)) << message;
    }
    DeleteDC(dc);
    // Every cell of every table: headings and totals on the button face, every
    // other row in the window's colours.
    const Report& report = state.report;
    const std::vector<std::pair<HWND, TableRows>> tables = {
        {tableList(state, TableId::Summary), buildSummaryRows(report)},
        {tableList(state, TableId::Symbols), buildSymbolRows(report, tableState(state, TableId::Symbols).sort)},
        {tableList(state, TableId::Trades), buildTradeRows(report, tableState(state, TableId::Trades).sort)},
        {tableList(state, TableId::CashFlows), buildCashRows(report, tableState(state, TableId::CashFlows).sort)},
        {tableList(state, TableId::Tax), buildTaxRows(report)}};
    int gains = 0;
    int losses = 0;
    for (const auto& [list, rows] : tables) {
      const bool ownerData = (GetWindowLongW(list, GWL_STYLE) & LVS_OWNERDATA) != 0;
      for (int row = 0; row < static_cast<int>(rowCount(rows)); ++row) {
        const RowKind kind = rowKind(rows, static_cast<std::size_t>(row));
        gains += kind == RowKind::Gain ? 1 : 0;
        losses += kind == RowKind::Loss ? 1 : 0;
        const LPARAM param = ownerData ? 0 : itemParam(list, row);
        const bool heading = kind == RowKind::Emphasis;
        for (int column = 0; column < static_cast<int>(rows.columnCount); ++column) {
          const DrawAnswer cell =
              sendCustomDraw(dialog, list, CDDS_ITEMPREPAINT | CDDS_SUBITEM, row, column, param);
          EXPECT_EQ(cell.text, GetSysColor(heading ? COLOR_BTNTEXT : COLOR_WINDOWTEXT))
              << GetDlgCtrlID(list) << " row " << row << " column " << column;
          EXPECT_EQ(cell.background, GetSysColor(heading ? COLOR_BTNFACE : COLOR_WINDOW))
              << GetDlgCtrlID(list) << " row " << row << " column " << column;
        }
      }
    }
    EXPECT_GT(gains, 0);
    EXPECT_GT(losses, 0);
    // The chart: the window's background, gain bars in the highlight and loss
    // bars in the hot-light colour, and none of the light palette left.
    ASSERT_NE(state.chart.hwnd, nullptr);
    EXPECT_EQ(chartPixel(state.chart.hwnd, 1, 1), window);
    EXPECT_GT(chartPixelsOf(GetSysColor(COLOR_HIGHLIGHT)), 20);
    EXPECT_GT(chartPixelsOf(GetSysColor(COLOR_HOTLIGHT)), 20);
    EXPECT_EQ(chartPixelsOf(RGB(250, 250, 250)), 0);
  }
};

TEST_F(HighContrastTest, TablesAndChartTakeTheSystemColoursAndTheSettingsComeBackOnEachMessage) {
  open(1);
  load();
  expectTheme(false);
  const int lightGain = chartPixelsOf(RGB(56, 142, 60));
  EXPECT_GT(lightGain, 20);

  turnOn();
  expectHighContrast();
  EXPECT_EQ(chartPixelsOf(RGB(56, 142, 60)), 0);

  // Other settings are no reason to read the colours again.
  EXPECT_EQ(dialogProc(dialog, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0), TRUE);
  pumpMessages(dialog);
  EXPECT_TRUE(state.highContrast.has_value());

  // The high-contrast setting changed: read again, and found off here.
  EXPECT_EQ(dialogProc(dialog, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0), TRUE);
  pumpMessages(dialog);
  EXPECT_FALSE(state.highContrast.has_value());
  expectTheme(false);
  EXPECT_EQ(chartPixelsOf(RGB(56, 142, 60)), lightGain);

  // The system colours changed: the same, through the window's message handling.
  turnOn();
  expectHighContrast();
  SendMessageW(dialog, WM_SYSCOLORCHANGE, 0, 0);
  pumpMessages(dialog);
  EXPECT_FALSE(state.highContrast.has_value());
  expectTheme(false);

  // High contrast over the dark setting: the system's colours still.
  writeSetting(0);
  EXPECT_EQ(sendSettingChange(L"ImmersiveColorSet"), TRUE);
  expectTheme(true);
  turnOn();
  expectHighContrast();
}

}  // namespace
