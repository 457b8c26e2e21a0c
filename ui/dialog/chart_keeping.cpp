// The chart's picture out of the dialog, drawn off screen by the chart's own paint routine.
#include "ui/dialog/chart_keeping.h"

#include <filesystem>
#include <optional>

#include "chart/chart_image.h"
#include "text/replace_file.h"
#include "text/wide_view.h"
#include "ui/decisions/chart_menu.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/shell_file_dialogs.h"
#include "ui/dialog/status_line.h"
#include "ui/dialog/table_transfer.h"

namespace {

// Used both to fill the menu and to recognise the choice, so the two cannot drift apart.
UINT_PTR chartMenuCommandId(ChartMenuCommand command) {
  return static_cast<UINT_PTR>(kChartMenuCommandBase + static_cast<int>(command));
}

// From the keyboard the menu opens at the chart's centre.
POINT menuPoint(HWND chart, LPARAM point) {
  // The casts to short keep the sign: a monitor left of or above the primary one has negative
  // coordinates, and the keyboard's -1, -1 would otherwise read as 65535, 65535.
  POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  if (at.x != -1 || at.y != -1) return at;
  RECT area{};
  GetWindowRect(chart, &area);
  return POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

// A menu closed without a choice gives 0, which matches neither command, as their numbers start
// from 40200.
void runChartCommand(MainDialog& dialog, UINT_PTR chosen) {
  if (chosen == chartMenuCommandId(ChartMenuCommand::CopyChart)) copyChart(dialog);
  if (chosen == chartMenuCommandId(ChartMenuCommand::SavePng)) saveChartPng(dialog);
}

}  // namespace

INT_PTR onChartContextMenu(MainDialog& dialog, HWND from, LPARAM point) {
  // The chart's handle is null when its window could not be created; without the first test a null
  // `from` would equal it.
  if (from == nullptr || from != dialog.chart.hwnd) return FALSE;
  const HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return TRUE;
  for (const ChartMenuItem& item : chartMenuItems(dialog.chart.hasData)) {
    // AppendMenuW copies the text, so it may go at the end of each round.
    const std::u16string text(item.text);
    AppendMenuW(menu, item.enabled ? MF_ENABLED : MF_GRAYED, chartMenuCommandId(item.command),
                asWide(text));
  }
  const POINT at = menuPoint(from, point);
  // With TPM_RETURNCMD the command comes back as the result and no WM_COMMAND is sent, so these
  // numbers do not collide with the file menu's, which also start at 40200.
  const BOOL chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NOANIMATION,
                                       at.x, at.y, dialog.hwnd, nullptr);
  // No window owns this menu, so it is destroyed here, before a command that may open a dialog of
  // its own.
  DestroyMenu(menu);
  runChartCommand(dialog, static_cast<UINT_PTR>(chosen));
  return TRUE;
}

bool copyChart(MainDialog& dialog) {
  const std::optional<ChartPixels> pixels = drawChartWindowPixels(dialog.chart);
  if (!pixels || !putChartOnClipboard(dialog.hwnd, *pixels)) return false;
  setStatusText(dialog, std::u16string(kChartCopiedStatusText));
  return true;
}

bool writeChartPng(const MainDialog& dialog, const std::u16string& path) {
  if (path.empty()) return false;
  const std::optional<ChartPixels> pixels = drawChartWindowPixels(dialog.chart);
  if (!pixels) return false;
  // The whole PNG is made in memory first, so a failed encoding never reaches the target file.
  const std::optional<std::string> png = chartPngBytes(*pixels);
  // Building the path can throw as well as the writing; either way the caller gets false.
  try {
    return png && replaceFileContents(std::filesystem::path(asWide(path)), *png);
  } catch (...) {
    return false;
  }
}

void saveChartPng(MainDialog& dialog) {
  const std::u16string path =
      askSavePath(dialog.hwnd, kPngFileType, std::u16string(kSuggestedChartName));
  if (path.empty()) return;
  // Has to come before the writing, since writeChartPng itself does not compare the path with the
  // loaded workbooks.
  if (turnedDownOverWorkbook(dialog, path, u"wykresu")) return;
  if (writeChartPng(dialog, path)) {
    setStatusText(dialog, chartSavedStatusText(path));
  } else {
    MessageBoxW(dialog.hwnd, L"Nie mo\u017cna zapisa\u0107 pliku PNG.", L"tavren", MB_ICONERROR);
  }
}
