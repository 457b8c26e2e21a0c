// Moves the controls to the builders' layout, answers the size limits, sets the first size and place.
#include "ui/dialog/dialog_window_layout.h"

#include <windows.h>
#include <commctrl.h>

#include <optional>

#include "chart/chart_draw.h"
#include "text/wide_view.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/tax_rates.h"
#include "ui/decisions/dialog_layout.h"
#include "ui/decisions/tab_pages.h"
#include "ui/decisions/year_list.h"

namespace {

// Measures the live window (dialog units, frame, tab borders, text widths), passes the figures to
// the layout functions and applies their answers to the windows. contentClientWidth feeds the
// minimum size and the first place, so both leave room for the year list and the chart's title.
// layoutControls moves the children in one deferred batch. A remembered maximised state may have
// to wait: placeRemembered sets a flag, onShowWindow turns it into a posted message, and
// onShowMaximized acts on that. The tab control must exist before a layout can be made.
DialogUnits dialogUnits(HWND dialog) {
  RECT base{0, 0, 4, 8};
  MapDialogRect(dialog, &base);
  return DialogUnits{base.right, base.bottom};
}

// Window size minus client size at the window's DPI.
Size frameSize(HWND dialog) {
  RECT frame{};
  AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)),
                           GetDpiForWindow(dialog));
  // The empty client rectangle grows outwards, left and top becoming negative: -8, -31, 8, 8 gives
  // a frame of 16 by 39. It stays 0 by 0 if the call fails.
  return Size{frame.right - frame.left, frame.bottom - frame.top};
}

std::optional<Rect> workArea(HWND dialog) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  // The nearest monitor is taken, so a window lying outside all of them still gets a work area.
  if (!GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return std::nullopt;
  }
  const RECT& work = monitor.rcWork;
  return Rect{work.left, work.top, work.right, work.bottom};
}

TabDisplayArea tabDisplayArea(HWND tabControl) {
  // The handle is captured by value, so the returned function may outlive this call but not the
  // tab control. FALSE asks for the display area inside a given window rectangle, not the reverse.
  return [tabControl](const Rect& area) {
    RECT adjusted{area.left, area.top, area.right, area.bottom};
    SendMessageW(tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&adjusted));
    return Rect{adjusted.left, adjusted.top, adjusted.right, adjusted.bottom};
  };
}

// "Cała historia" in the year list's own font, with what the list takes round
// its text (the drop-down button, the edges) and a little air; 0 when unknown.
int yearListWidthNeeded(HWND combo, int dpi) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  RECT window{};
  if (combo == nullptr || !GetComboBoxInfo(combo, &info) || !GetWindowRect(combo, &window)) return 0;
  // Only widths are subtracted, so it does not matter that one rectangle is in screen and the
  // other in client coordinates.
  const int around = (window.right - window.left) - (info.rcItem.right - info.rcItem.left);
  const HDC dc = GetDC(combo);
  if (dc == nullptr) return 0;
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(combo, WM_GETFONT, 0, 0));
  // A fresh DC does not carry the control's font; unless it is selected, the text would be
  // measured in the system font.
  const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
  SIZE text{};
  const BOOL measured = GetTextExtentPoint32W(dc, asWide(kAllYearsItem),
                                              static_cast<int>(kAllYearsItem.size()), &text);
  // The old font goes back before the DC is released, so that the combo's font is not left
  // selected in it.
  if (previous != nullptr) SelectObject(dc, previous);
  ReleaseDC(combo, dc);
  // For a text of 70, 22 around it and 96 DPI this gives 70 + 22 + 4 = 96; at 144 DPI the air
  // alone becomes 6.
  return measured ? text.cx + around + MulDiv(4, dpi, 96) : 0;
}

// The chart's width for its title at the DPI it paints with; 0 without a chart.
int chartWidthNeeded(HWND chart) {
  if (chart == nullptr) return 0;
  const HDC dc = GetDC(chart);
  if (dc == nullptr) return 0;
  const int width = chartWidthHoldingTitle(dc, static_cast<int>(GetDpiForWindow(chart)));
  ReleaseDC(chart, dc);
  return width;
}

HDWP deferMove(HDWP positions, HWND control, const Rect& place) {
  // A missing control is skipped and the batch goes on. A null batch is handed through, so after
  // one failure the later calls do nothing and the caller tests once at the end.
  if (positions == nullptr || control == nullptr) return positions;
  return DeferWindowPos(positions, control, nullptr, place.left, place.top, rectWidth(place),
                        rectHeight(place), SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT showCommandOf(PlacementShow show) {
  switch (show) {
    case PlacementShow::Normal: return SW_SHOWNORMAL;
    case PlacementShow::Maximized: return SW_SHOWMAXIMIZED;
    // Hidden leaves the switch and gets SW_HIDE below.
    case PlacementShow::Hidden: break;
  }
  return SW_HIDE;
}

}  // namespace

// Takes the client area's size in pixels. It returns with nothing moved when there are no tabs yet
// or layoutDialog finds no layout.
void layoutControls(const MainDialog& dialog, int width, int height) {
  if (dialog.tabs == nullptr) return;
  const HWND hwnd = dialog.hwnd;
  const std::optional<DialogLayout> layout =
      layoutDialog(dialogUnits(hwnd), width, height, tabDisplayArea(dialog.tabs));
  if (!layout) return;
  // Room for the moves below: ten controls, the tables' lists, the tax note, the chart and the
  // status line. The number is a starting size that the system enlarges when needed.
  HDWP positions = BeginDeferWindowPos(20);
  if (positions == nullptr) return;
  positions = deferMove(positions, dialog.fileEdit, layout->fileEdit);
  positions = deferMove(positions, GetDlgItem(hwnd, kAddFileButtonId), layout->addButton);
  positions = deferMove(positions, GetDlgItem(hwnd, kBrowseButtonId), layout->browseButton);
  positions = deferMove(positions, GetDlgItem(hwnd, kRecalcButtonId), layout->recalcButton);
  positions = deferMove(positions, dialog.yearCombo, layout->yearCombo);
  positions = deferMove(positions, GetDlgItem(hwnd, kExportButtonId), layout->exportButton);
  positions = deferMove(positions, dialog.symbolEdit, layout->symbolEdit);
  positions = deferMove(positions, dialog.clearButton, layout->clearButton);
  positions = deferMove(positions, GetDlgItem(hwnd, kReportButtonId), layout->reportButton);
  positions = deferMove(positions, dialog.tabs, layout->tabs);
  // The line above the tax table takes its room from the years' table, not the countries'.
  const TaxPagePlaces taxPage = taxPagePlacesOf(dialog, layout->taxTable);
  for (const TableView& view : tableViews()) {
    // The tax list gets the place left beside its note; the other tables keep the layout's own.
    const Rect place = view.table == TableId::Tax ? taxPage.list : tablePlace(*layout, view.table);
    positions = deferMove(positions, tableList(dialog, view.table), place);
  }
  positions = deferMove(positions, dialog.taxNote, taxPage.note);
  positions = deferMove(positions, dialog.chart.hwnd, layout->page);
  positions = deferMove(positions, GetDlgItem(hwnd, kStatusId), layout->status);
  if (positions == nullptr || !EndDeferWindowPos(positions)) return;
  // Moved children leave pieces of their old places behind (old button texts,
  // a second status line) that no single control repaints: the whole client
  // area, once per pass.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);

}

Size minimumWindowSize(const MainDialog& dialog) {
  const HWND hwnd = dialog.hwnd;
  // No work area is passed, because only the smallest size is read from the answer. It is a window
  // size, frame included.
  return sizeLimits(dialogUnits(hwnd), frameSize(hwnd), std::nullopt, contentClientWidth(dialog))
      .minTrackSize;
}

void fillSizeLimits(const MainDialog& dialog, MINMAXINFO& limits) {
  const HWND hwnd = dialog.hwnd;
  const SizeLimits answer =
      sizeLimits(dialogUnits(hwnd), frameSize(hwnd), workArea(hwnd), contentClientWidth(dialog));
  limits.ptMinTrackSize = POINT{answer.minTrackSize.width, answer.minTrackSize.height};
  // Without a maximised answer the values already in `limits` stand.
  if (answer.hasMaximized) {
    limits.ptMaxPosition = POINT{answer.maxPosition.x, answer.maxPosition.y};
    limits.ptMaxSize = POINT{answer.maxSize.width, answer.maxSize.height};
  }
}

int contentClientWidth(const MainDialog& dialog) {
  // Without tabs there is no display area to reckon from, and 0 stands for no known need. The two
  // content widths are likewise 0 when they cannot be measured.
  if (dialog.tabs == nullptr) return 0;
  const ContentWidths content{yearListWidthNeeded(dialog.yearCombo, dialog.dpi),
                              chartWidthNeeded(dialog.chart.hwnd)};
  return minimumClientWidth(dialogUnits(dialog.hwnd), tabDisplayArea(dialog.tabs), content);
}

Rect firstPlaceOn(const MainDialog& dialog, const Rect& workArea) {
  return firstWindowRect(dialogUnits(dialog.hwnd), frameSize(dialog.hwnd), workArea,
                         contentClientWidth(dialog));
}

void placeFirstTime(const MainDialog& dialog) {
  const HWND hwnd = dialog.hwnd;
  // With no work area the window keeps its size and place, but the controls are still laid out
  // below.
  if (const std::optional<Rect> work = workArea(hwnd)) {
    const Rect place = firstPlaceOn(dialog, *work);
    SetWindowPos(hwnd, nullptr, place.left, place.top, rectWidth(place), rectHeight(place),
                 SWP_NOZORDER);
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  layoutControls(dialog, client.right - client.left, client.bottom - client.top);
}

void placeRemembered(MainDialog& dialog, const Rect& normal, bool maximized) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  // Read first, so that the fields not set below go back as they were.
  if (!GetWindowPlacement(dialog.hwnd, &placement)) return;
  // What can be done now and what must wait depends on whether the window is already visible.
  const RememberedShow show = rememberedShow(maximized, IsWindowVisible(dialog.hwnd) != FALSE);
  placement.rcNormalPosition = RECT{normal.left, normal.top, normal.right, normal.bottom};
  placement.showCmd = showCommandOf(show.now);
  placement.flags = 0;
  // The flag changes only when the placement was accepted, and only after the call, so code run
  // during it still sees the old value.
  if (SetWindowPlacement(dialog.hwnd, &placement))
    dialog.maximizeWhenShown = show.maximizeWhenShown;
}

void onShowWindow(MainDialog& dialog, bool shown) {
  if (!shown || !dialog.maximizeWhenShown) return;
  // Cleared before posting, so a later showing does not maximise the window again.
  dialog.maximizeWhenShown = false;
  // Posted, not done here, so that the showing in progress ends before the window is maximised.
  PostMessageW(dialog.hwnd, WM_SHOW_MAXIMIZED, 0, 0);
}

INT_PTR onShowMaximized(const MainDialog& dialog) {
  // Hidden again meanwhile (the dialog is ending): nothing to show.
  if (IsWindowVisible(dialog.hwnd)) ShowWindow(dialog.hwnd, SW_SHOWMAXIMIZED);
  return TRUE;
}
