// The real dialog's window as a user drags it: painted whole after growing, and no text clipped at its minimum size.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "chart/chart_draw.h"
#include "chart_capture.h"
#include "dialog_harness.h"
#include "text/unicode.h"
#include "text/wide_view.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_tabs.h"
#include "ui/dialog/main_dialog.h"
#include "ui/decisions/year_list.h"

// Captures are copies of what the window's paint put on its surface (CaptureBy::Screen),
// so that pieces a paint left behind show.

namespace {

// Drives the real dialog through resizing and checks what is seen. One test grows a window in
// small painted steps and captures it, then opens a second one at the final size, repaints that
// one in full and counts the pixels that differ in a few controls. The other shrinks the dialog to
// the minimum size it reports itself, at three DPI values, and measures texts against the space
// they have. Both load a workbook written for the test before they ask for the minimum.
SIZE minimumTrackSize(HWND dialog) {
  MINMAXINFO limits{};
  SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  return SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y};
}

// Pumps messages before returning, so that the messages this size causes are handled before the
// next one is set. Width and height are those of the whole window, frame included.
void resize(HWND dialog, int width, int height) {
  SetWindowPos(dialog, nullptr, 10, 10, width, height, SWP_NOZORDER);
  pumpMessages(dialog);
}

// How many pixels of `r` (client coordinates) differ between two captures of one size.
int differingPixels(const Capture& a, const Capture& b, const RECT& r) {
  int differing = 0;
  for (int y = std::max(0, static_cast<int>(r.top)); y < r.bottom && y < a.height; ++y) {
    for (int x = std::max(0, static_cast<int>(r.left)); x < r.right && x < a.width; ++x) {
      // Both captures are indexed with the width of a, so they must have equal size; the test
      // asserts this first.
      const auto i = static_cast<std::size_t>(y * a.width + x);
      if (a.pixels[i] != b.pixels[i]) ++differing;
    }
  }
  return differing;
}

int area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

TEST(DialogWindow, AWindowGrownByDraggingLooksAsOneOpenedAtThatSize) {
  prepareWindowThread();
  const std::u16string workbook = windowsPath(writeAccountWorkbook("grow-account.xlsx"));
  const int width = 1400;
  const int height = 900;

  MainDialog grownState;
  const HWND grown = openDialog(grownState);
  ASSERT_NE(grown, nullptr) << "the dialog could not be created (is there a display?)";
  loadAndWait(grown, grownState, workbook);
  const SIZE minimum = minimumTrackSize(grown);
  resize(grown, minimum.cx, minimum.cy);
  RedrawWindow(grown, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // A drag: many small steps, each painted before the next.
  for (int step = 1; step <= 12; ++step) {
    // Multiplying before dividing makes step 12 land exactly on the target: from a minimum width
    // of 800, step 1 gives 850 and step 12 gives 1400.
    resize(grown, minimum.cx + (width - minimum.cx) * step / 12,
           minimum.cy + (height - minimum.cy) * step / 12);
  }
  const Capture afterGrowing = captureClient(grown, CaptureBy::Screen);
  DestroyWindow(grown);

  MainDialog freshState;
  const HWND fresh = openDialog(freshState);
  ASSERT_NE(fresh, nullptr);
  resize(fresh, width, height);
  loadAndWait(fresh, freshState, workbook);
  // Only this window is invalidated whole. Doing so to the grown one would paint over the
  // leftovers looked for.
  RedrawWindow(fresh, nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpMessages(fresh);
  const Capture atThatSize = captureClient(fresh, CaptureBy::Screen);
  ASSERT_EQ(afterGrowing.width, atThatSize.width);
  ASSERT_EQ(afterGrowing.height, atThatSize.height);

  struct Part {
    const char* name;
    int id;
  };
  const Part parts[] = {
      {"Przeglądaj", kBrowseButtonId}, {"Eksport CSV", kExportButtonId}, {"×", kClearButtonId},
      {"the year list", kYearComboId},  {"the status line", kStatusId},
  };
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    RECT r = childRect(fresh, GetDlgItem(fresh, part.id));
    if (part.id == kYearComboId) {
      // Its edit part only: the drop-down list is not shown.
      r.bottom = r.top + childRect(fresh, GetDlgItem(fresh, kExportButtonId)).bottom -
                 childRect(fresh, GetDlgItem(fresh, kExportButtonId)).top;
    }
    // An empty rectangle has no pixels to differ and would pass unnoticed.
    ASSERT_GT(area(r), 0);
    // Half a percent may differ: 15 pixels of a 100 by 30 control.
    EXPECT_LE(differingPixels(afterGrowing, atThatSize, r), area(r) / 200);
  }
  DestroyWindow(fresh);
}

int textWidthIn(HWND control, std::u16string_view text) {
  const HDC dc = GetDC(control);
  const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0));
  // The width depends on the font, and a DC from GetDC does not start with the control's own; the
  // previous one goes back before the release.
  const HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, asWide(text), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size.cx;
}

TEST(DialogWindow, AtTheMinimumSizeTheYearListAndTheChartTitleShowWhole) {
  prepareWindowThread();
  const std::u16string workbook = windowsPath(writeAccountWorkbook("minimum-account.xlsx"));
  for (const int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    MainDialog state;
    const HWND dialog = openDialog(state);
    ASSERT_NE(dialog, nullptr);
    loadAndWait(dialog, state, workbook);
    // At 96 no message is sent, and the dialog stays as it was opened.
    if (dpi != 96) {
      RECT suggested{0, 0, 1500, 950};
      SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&suggested));
      pumpMessages(dialog);
    }
    const SIZE minimum = minimumTrackSize(dialog);
    resize(dialog, minimum.cx, minimum.cy);

    COMBOBOXINFO combo{};
    // GetComboBoxInfo fails unless cbSize is set first.
    combo.cbSize = sizeof(combo);
    ASSERT_TRUE(GetComboBoxInfo(state.yearCombo, &combo));
    // rcItem is the part that holds the text, without the drop-down button.
    EXPECT_LE(textWidthIn(state.yearCombo, kAllYearsItem), combo.rcItem.right - combo.rcItem.left);

    SendMessageW(state.tabs, TCM_SETCURSEL, 5, 0);
    switchTab(state);
    pumpMessages(dialog);
    RECT chart{};
    GetClientRect(state.chart.hwnd, &chart);
    const HDC dc = GetDC(state.chart.hwnd);
    // The title is measured with the chart window's own DC and DPI, after the tab switch.
    EXPECT_GE(chart.right - chart.left,
              chartWidthHoldingTitle(dc, static_cast<int>(GetDpiForWindow(state.chart.hwnd))));
    ReleaseDC(state.chart.hwnd, dc);
    DestroyWindow(dialog);
  }
}

}  // namespace
