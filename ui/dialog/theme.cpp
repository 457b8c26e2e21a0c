// Applies the light or dark theme to the dialog and colours the tables' rows.
#include "ui/dialog/theme.h"

#include <dwmapi.h>
#include <uxtheme.h>

#include <cstdint>
#include <cwchar>
#include <optional>
#include <string_view>

#include "chart/chart_window.h"
#include "text/wide_view.h"
#include "ui/dialog/dialog_dpi.h"
#include "ui/dialog/figure_tooltips.h"
#include "ui/theme/high_contrast_colors.h"
#include "ui/dialog/served_rows.h"
#include "ui/theme/theme_colors.h"

namespace {

// Window attributes newer than the compiler's headers.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr DWORD kSystemBackdropAttribute = 38;
constexpr DWORD kCornerPreferenceAttribute = 33;
constexpr DWORD kMainWindowBackdrop = 2;
constexpr DWORD kRoundCorners = 2;

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";

// The system's dark-mode entries have no names, only ordinals; systems without
// them (Wine among them) answer null and the calls are skipped.
using OptInEntry = int(WINAPI*)(int);
using PolicyEntry = void(WINAPI*)();
using MarkWindowEntry = BOOL(WINAPI*)(HWND, BOOL);

constexpr WORD kOptInOrdinal = 135;
constexpr WORD kPolicyFirstOrdinal = 137;
constexpr WORD kPolicySecondOrdinal = 136;
constexpr WORD kMarkWindowOrdinal = 133;

// uxtheme.dll is loaded already: SetWindowTheme is imported from it.
void* uxthemeEntry(WORD ordinal) {
  const HMODULE module = GetModuleHandleW(L"uxtheme.dll");
  if (module == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)));
}

OptInEntry optInEntry() {
  static const auto entry = reinterpret_cast<OptInEntry>(uxthemeEntry(kOptInOrdinal));
  return entry;
}

PolicyEntry policyFirstEntry() {
  static const auto entry = reinterpret_cast<PolicyEntry>(uxthemeEntry(kPolicyFirstOrdinal));
  return entry;
}

PolicyEntry policySecondEntry() {
  static const auto entry = reinterpret_cast<PolicyEntry>(uxthemeEntry(kPolicySecondOrdinal));
  return entry;
}

MarkWindowEntry markWindowEntry() {
  static const auto entry = reinterpret_cast<MarkWindowEntry>(uxthemeEntry(kMarkWindowOrdinal));
  return entry;
}

COLORREF colorRef(const ThemeColor& color) { return RGB(color.red, color.green, color.blue); }

// The DWORD is preset to 1, so a value that cannot be read means light.
std::optional<std::uint32_t> readLightThemeSetting() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kPersonalizeKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD value = 1;
  DWORD size = sizeof(value);
  const LSTATUS status = RegQueryValueExW(key, kLightThemeValue, nullptr, nullptr,
                                          reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return value;
}

void setDwordAttribute(HWND window, DWORD attribute, DWORD value) {
  (void)DwmSetWindowAttribute(window, attribute, &value, sizeof(value));
}

void themeFrame(HWND window, bool dark) {
  const BOOL darkFrame = dark ? TRUE : FALSE;
  (void)DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &darkFrame, sizeof(darkFrame));
  if (isWindows11OrLater()) setDwordAttribute(window, kSystemBackdropAttribute, kMainWindowBackdrop);
  setDwordAttribute(window, kCornerPreferenceAttribute, kRoundCorners);
  markWindowDark(window, dark);
}

ThemeColor themeColor(COLORREF color) {
  return ThemeColor{GetRValue(color), GetGValue(color), GetBValue(color)};
}

ThemeColor systemColor(int index) { return themeColor(GetSysColor(index)); }

}  // namespace

SystemColors readSystemColors() {
  return SystemColors{systemColor(COLOR_WINDOW),    systemColor(COLOR_WINDOWTEXT),
                      systemColor(COLOR_BTNFACE),   systemColor(COLOR_BTNTEXT),
                      systemColor(COLOR_HIGHLIGHT), systemColor(COLOR_GRAYTEXT),
                      systemColor(COLOR_HOTLIGHT)};
}

namespace {

// None when high contrast is off or the setting cannot be read.
std::optional<SystemColors> readHighContrast() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof(setting);
  if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0)) {
    return std::nullopt;
  }
  if (!isHighContrastOn(setting.dwFlags)) return std::nullopt;
  return readSystemColors();
}

void replaceControlColors(MainDialog& dialog) {
  const ControlColors colors = dialogControlColors(dialog.dark, dialog.highContrast);
  dialog.bgColor = colorRef(colors.background);
  dialog.textColor = colorRef(colors.text);
  dialog.ctlBrush.reset(CreateSolidBrush(colorRef(colors.brush)));
  dialog.fieldColor = colorRef(colors.field);
  dialog.fieldBrush.reset(CreateSolidBrush(dialog.fieldColor));
}

// The edits draw their own frame and background in both themes.
void unthemeEdits(const MainDialog& dialog) {
  for (HWND edit : {dialog.valueEdit, dialog.fileEdit, dialog.symbolEdit}) {
    if (edit != nullptr) SetWindowTheme(edit, L"", L"");
  }
}

void themeChart(MainDialog& dialog) {
  std::optional<ChartPalette> system;
  if (dialog.highContrast) system = highContrastChartPalette(*dialog.highContrast);
  if (dialog.chart.dark == dialog.dark && dialog.chart.highContrastPalette == system) return;
  dialog.chart.dark = dialog.dark;
  dialog.chart.highContrastPalette = system;
  invalidateChart(dialog.chart);  // the next paint builds the other palette
}

// Owner-data lists keep no item data: their rows say the kind. The two
// item-by-item lists carry it in the item's lParam, which the draw hands over.
RowKind cellKind(const MainDialog& dialog, const NMLVCUSTOMDRAW& draw) {
  if (isServedList(dialog, draw.nmcd.hdr.hwndFrom)) {
    const auto row = static_cast<int>(draw.nmcd.dwItemSpec);
    return shownRowKind(dialog, draw.nmcd.hdr.hwndFrom, row);
  }
  return rowKindFromValue(static_cast<std::uint64_t>(draw.nmcd.lItemlParam));
}

void colourCell(const MainDialog& dialog, NMLVCUSTOMDRAW& draw) {
  CellToColour cell;
  cell.kind = cellKind(dialog, draw);
  cell.index = static_cast<std::uint64_t>(draw.nmcd.dwItemSpec);
  cell.subItem = draw.iSubItem;
  cell.summaryTable = draw.nmcd.hdr.hwndFrom == tableList(dialog, TableId::Summary);
  cell.dark = dialog.dark;
  const CellColors colors = tableCellColors(cell, dialog.highContrast);
  draw.clrText = colorRef(colors.text);
  draw.clrTextBk = colorRef(colors.background);
}

// One list view and its header in the theme of dialog.dark.
void themeListView(MainDialog& dialog, HWND list) {
  if (list == nullptr) return;
  // Light lets the list's own theme paint its background.
  const bool ownBackground = dialog.dark || dialog.highContrast.has_value();
  const COLORREF background = ownBackground ? dialog.bgColor : CLR_NONE;
  SetWindowTheme(list, dialog.dark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
  SendMessageW(list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(background));
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(dialog.textColor));
  const auto header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  if (header != nullptr) {
    SetWindowTheme(header, dialog.dark ? L"DarkMode_Header" : L"Header", nullptr);
  }
}

INT_PTR answer(const MainDialog& dialog, LRESULT result) {
  SetWindowLongPtrW(dialog.hwnd, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace

void optInToDarkMode() {
  if (const OptInEntry entry = optInEntry()) (void)entry(1);
}

void refreshThemePolicy() {
  if (const PolicyEntry entry = policyFirstEntry()) entry();
  if (const PolicyEntry entry = policySecondEntry()) entry();
}

void markWindowDark(HWND window, bool dark) {
  if (const MarkWindowEntry entry = markWindowEntry()) (void)entry(window, dark ? TRUE : FALSE);
}

ThemeChoice readThemeChoice() {
  ThemeChoice choice;
  choice.highContrast = readHighContrast();
  // High contrast overrides the apps' dark mode, as it does in the system's own windows.
  choice.dark = !choice.highContrast && isDarkSetting(readLightThemeSetting());
  return choice;
}

void applyTheme(MainDialog& dialog) { applyThemeChoice(dialog, readThemeChoice()); }

void applyThemeChoice(MainDialog& dialog, const ThemeChoice& choice) {
  dialog.dark = choice.dark;
  dialog.highContrast = choice.highContrast;
  themeFrame(dialog.hwnd, dialog.dark);
  replaceControlColors(dialog);
  unthemeEdits(dialog);
  for (const TableState& table : dialog.tables) themeListView(dialog, table.list);
  themeChart(dialog);
  themeFigureTooltips(dialog);
  if (dialog.tabs != nullptr) {
    SetWindowTheme(dialog.tabs, dialog.dark ? L"DarkMode_Explorer" : L"Explorer", nullptr);
  }
  // Erased as well as repainted: the dialog's own background and every child's,
  // so no patch of the old theme stays behind the labels.
  RedrawWindow(dialog.hwnd, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

INT_PTR onSettingChange(MainDialog& dialog, WPARAM action, LPARAM area) {
  const auto* name = reinterpret_cast<const wchar_t*>(area);
  const std::u16string_view areaName =
      name != nullptr ? std::u16string_view(asU16(name), std::wcslen(name)) : std::u16string_view();
  if (changesThemeColours(static_cast<std::uint32_t>(action), areaName)) {
    refreshThemePolicy();
    applyTheme(dialog);
  }
  return TRUE;
}

INT_PTR onSysColorChange(MainDialog& dialog) {
  // The common controls learn of new system colours only from their parent.
  for (const TableState& table : dialog.tables) {
    if (table.list != nullptr) SendMessageW(table.list, WM_SYSCOLORCHANGE, 0, 0);
  }
  if (dialog.tabs != nullptr) SendMessageW(dialog.tabs, WM_SYSCOLORCHANGE, 0, 0);
  applyTheme(dialog);
  return TRUE;
}

INT_PTR onControlColor(const MainDialog& dialog, HDC dc) {
  // High contrast: the system's default handling paints in the scheme's colours.
  if (dialog.highContrast) return FALSE;
  // A tab control that asks (Wine's does) paints its strip with the brush but
  // draws the selected label in the DC's colour on its own light face: that
  // label must keep the control's colour to stay readable.
  const bool tabStrip = dialog.tabs != nullptr && WindowFromDC(dc) == dialog.tabs;
  if (!tabStrip) {
    SetTextColor(dc, dialog.textColor);
    SetBkColor(dc, dialog.bgColor);
  }
  return reinterpret_cast<INT_PTR>(dialog.ctlBrush.get());
}

INT_PTR onEditColor(const MainDialog& dialog, HDC dc) {
  // Only editable edits ask with WM_CTLCOLOREDIT; the read-only file field asks
  // with WM_CTLCOLORSTATIC and so keeps the dialog's brush.
  if (dialog.highContrast) return FALSE;
  if (dialog.fieldBrush == nullptr) return onControlColor(dialog, dc);
  SetTextColor(dc, dialog.textColor);
  SetBkColor(dc, dialog.fieldColor);
  return reinterpret_cast<INT_PTR>(dialog.fieldBrush.get());
}

INT_PTR onTableCustomDraw(const MainDialog& dialog, NMLVCUSTOMDRAW& draw) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      return answer(dialog, CDRF_NOTIFYITEMDRAW);
    case CDDS_ITEMPREPAINT:
      return answer(dialog, CDRF_NOTIFYSUBITEMDRAW | CDRF_NEWFONT);
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
      colourCell(dialog, draw);
      return answer(dialog, CDRF_NEWFONT);
    default:
      return FALSE;
  }
}
