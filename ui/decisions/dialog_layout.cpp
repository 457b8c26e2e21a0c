// Control rectangles, size limits and first placement of the main dialog.
#include "ui/decisions/dialog_layout.h"

#include <algorithm>
#include <cstdint>

namespace {

// As the system's MulDiv: a * b / c rounded half away from zero.
int mulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const std::int64_t product = std::int64_t{a} * b;
  // Half the divisor is added to the magnitude and the sign put back last, so halves round away
  // from zero: 46 * 7 / 4 = 80.5 becomes (322 + 2) / 4 = 81, and -46 gives -81. The product is
  // 64-bit, so it cannot overflow.
  const std::int64_t half = (c < 0 ? -std::int64_t{c} : std::int64_t{c}) / 2;
  const bool negative = (product < 0) != (c < 0);
  const std::int64_t magnitude = (product < 0 ? -product : product) + half;
  const std::int64_t quotient = magnitude / (c < 0 ? -std::int64_t{c} : std::int64_t{c});
  return static_cast<int>(negative ? -quotient : quotient);
}

// A rectangle from an origin and a size; a negative size becomes 0, as the
// system treats it when moving a window.
Rect place(int x, int y, int width, int height) {
  return {x, y, x + std::max(0, width), y + std::max(0, height)};
}

struct Metrics {
  int margin, gap, clearWidth, fileLeft, symbolLeft, recalcWidth, buttonWidth, recalcLeft, addWidth;
  int statusGap, row1Top, rowHeight, statusHeight, row2Top, row3Top, tabTop, listHeight;
};

// The values fill Metrics by position: nine horizontal ones, then eight vertical ones. A field
// that is added or moved there must be added or moved here at the same place.
Metrics metricsOf(const DialogUnits& u) {
  return {
      dialogUnitsToX(u, 8),  dialogUnitsToX(u, 4),  dialogUnitsToX(u, 20), dialogUnitsToX(u, 34),
      dialogUnitsToX(u, 46), dialogUnitsToX(u, 58), dialogUnitsToX(u, 88), dialogUnitsToX(u, 172),
      dialogUnitsToX(u, 60),
      dialogUnitsToY(u, 2),  dialogUnitsToY(u, 7),  dialogUnitsToY(u, 14), dialogUnitsToY(u, 20),
      dialogUnitsToY(u, 25), dialogUnitsToY(u, 44), dialogUnitsToY(u, 62), dialogUnitsToY(u, 120)};
}

// At least the minimum, at most what is available, never negative.
int fitted(int wanted, int minimum, int available) {
  // The available space wins over the minimum: wanted 300, minimum 450 and available 400 give 400.
  return std::max(0, std::min(std::max(wanted, minimum), available));
}

constexpr int kMinimumClientWidth = 380;  // dialog units
constexpr int kMinimumClientHeight = 245;
constexpr int kFirstClientWidth = 430;
constexpr int kFirstClientHeight = 285;
constexpr int kSmallestLaidOut = 80;  // pixels

// The years get the larger part: they are the estimate, the countries its detail.
constexpr int kTaxTableSharePercent = 55;

void splitTaxPage(DialogLayout& layout, int gap) {
  const Rect& page = layout.page;
  const int taxHeight = rectHeight(page) * kTaxTableSharePercent / 100;
  layout.taxTable = place(page.left, page.top, rectWidth(page), taxHeight);
  // When the gap no longer fits, the top stops at the page's bottom edge and the lower table gets
  // height 0 instead of lying outside the page.
  const int dividendTop = std::min(page.bottom, layout.taxTable.bottom + gap);
  layout.dividendTable = place(page.left, dividendTop, rectWidth(page), page.bottom - dividendTop);
}

}  // namespace

// Tables other than these two have a tab page to themselves, so they fill it whole.
Rect tablePlace(const DialogLayout& layout, TableId table) {
  switch (table) {
    case TableId::Tax: return layout.taxTable;
    case TableId::DividendCountries: return layout.dividendTable;
    default: return layout.page;
  }
}

// A horizontal unit is a quarter of the base width, a vertical one an eighth of the base height:
// with baseX 8, 46 units are 92 pixels.
int dialogUnitsToX(const DialogUnits& units, int n) { return mulDiv(n, units.baseX, 4); }

int dialogUnitsToY(const DialogUnits& units, int n) { return mulDiv(n, units.baseY, 8); }

std::optional<DialogLayout> layoutDialog(const DialogUnits& units, int width, int height,
                                         const TabDisplayArea& displayArea) {
  // A client area this small, 0 by 0 for instance, gets no layout, and the caller must handle the
  // empty result.
  if (width < kSmallestLaidOut || height < kSmallestLaidOut) return std::nullopt;
  const Metrics m = metricsOf(units);
  const int W = width;
  const int H = height;
  DialogLayout layout;
  // The first row is laid from the right edge inwards, and the file box takes what is left. With
  // baseX 8 and W 760, browse starts at 568 and add at 440, so the box runs from 68 to 432.
  const int browseLeft = W - m.buttonWidth - m.margin;
  const int addLeft = browseLeft - m.gap - m.addWidth;
  layout.fileEdit = place(m.fileLeft, m.row1Top, addLeft - m.gap - m.fileLeft, m.rowHeight);
  layout.addButton = place(addLeft, m.row1Top, m.addWidth, m.rowHeight);
  layout.browseButton = place(browseLeft, m.row1Top, m.buttonWidth, m.rowHeight);
  layout.recalcButton = place(m.recalcLeft, m.row2Top, m.recalcWidth, m.rowHeight);
  const int comboLeft = m.recalcLeft + m.gap + m.recalcWidth;
  // Windows counts the dropped list in a combo box's height, hence listHeight here and not
  // rowHeight.
  layout.yearCombo =
      place(comboLeft, m.row2Top, W - m.buttonWidth - m.margin - comboLeft - m.gap, m.listHeight);
  layout.exportButton = place(W - m.buttonWidth - m.margin, m.row2Top, m.buttonWidth, m.rowHeight);
  layout.reportButton = place(W - m.buttonWidth - m.margin, m.row3Top, m.buttonWidth, m.rowHeight);
  const int clearLeft = layout.reportButton.left - m.gap - m.clearWidth;
  layout.symbolEdit = place(m.symbolLeft, m.row3Top, clearLeft - m.gap - m.symbolLeft, m.rowHeight);
  layout.clearButton = place(clearLeft, m.row3Top, m.clearWidth, m.rowHeight);

  const int tabWidth = std::max(0, W - 2 * m.margin);
  const int tabHeight = std::max(0, H - m.statusHeight - m.statusGap - m.tabTop);
  layout.tabs = place(m.margin, m.tabTop, tabWidth, tabHeight);
  // The callback gets a rectangle at the origin, so its answer is relative to the tab control; the
  // page below adds the control's own position. Without a callback the page covers the whole
  // control.
  const Rect area =
      displayArea ? displayArea(Rect{0, 0, tabWidth, tabHeight}) : Rect{0, 0, tabWidth, tabHeight};
  layout.page = place(m.margin + area.left, m.tabTop + area.top, area.right - area.left,
                      area.bottom - area.top);
  layout.status = place(m.margin, H - m.statusHeight + m.statusGap, W - 2 * m.margin,
                        m.statusHeight - m.statusGap);
  // Reads layout.page, so it must come after the page is set.
  splitTaxPage(layout, m.gap);
  return layout;
}

// Lays the dialog out at the built-in minimum and adds what the content lacks there. The year box
// widens pixel for pixel with the client: if it has 92 pixels at 760 and its list needs 120, the
// answer is 788.
int minimumClientWidth(const DialogUnits& units, const TabDisplayArea& displayArea,
                       const ContentWidths& content) {
  const int least = dialogUnitsToX(units, kMinimumClientWidth);
  const int height = std::max(kSmallestLaidOut, dialogUnitsToY(units, kMinimumClientHeight));
  const std::optional<DialogLayout> layout =
      layoutDialog(units, std::max(kSmallestLaidOut, least), height, displayArea);
  if (!layout) return least;
  const int yearShort = content.yearList - rectWidth(layout->yearCombo);
  const int pageShort = content.page - rectWidth(layout->page);
  // The larger shortfall covers both needs. A negative one means room to spare and must not take
  // the result below the built-in minimum.
  return std::max(least, least + std::max(yearShort, pageShort));
}

SizeLimits sizeLimits(const DialogUnits& units, const Size& frame,
                      const std::optional<Rect>& workArea, int minimumClient) {
  SizeLimits limits;
  // The track size is that of the whole window, so the frame is added to the client minimum. A
  // minimumClient below the built-in width, such as 0, has no effect.
  limits.minTrackSize = {std::max(dialogUnitsToX(units, kMinimumClientWidth), minimumClient) +
                             frame.width,
                         dialogUnitsToY(units, kMinimumClientHeight) + frame.height};
  if (workArea) {
    limits.hasMaximized = true;
    limits.maxPosition = {workArea->left, workArea->top};
    limits.maxSize = {rectWidth(*workArea), rectHeight(*workArea)};
  }
  return limits;
}

RememberedShow rememberedShow(bool maximized, bool visible) {
  // A hidden window cannot show its maximized state through the first value, so the flag carries
  // it; for a visible one the first value already tells.
  if (!visible) return {PlacementShow::Hidden, maximized};
  return {maximized ? PlacementShow::Maximized : PlacementShow::Normal, false};
}

Rect firstWindowRect(const DialogUnits& units, const Size& frame, const Rect& workArea,
                     int minimumClient) {
  // Only the minimum is needed here, so no work area is passed.
  const Size minimum = sizeLimits(units, frame, std::nullopt, minimumClient).minTrackSize;
  const int workWidth = rectWidth(workArea);
  const int workHeight = rectHeight(workArea);
  const int width =
      fitted(dialogUnitsToX(units, kFirstClientWidth) + frame.width, minimum.width, workWidth);
  const int height =
      fitted(dialogUnitsToY(units, kFirstClientHeight) + frame.height, minimum.height, workHeight);
  // Both sizes were cut to the work area, so the centred window cannot start left of it or above
  // it: 876 pixels in 1920 leave an offset of 522.
  const int x = workArea.left + (workWidth - width) / 2;
  const int y = workArea.top + (workHeight - height) / 2;
  return {x, y, x + width, y + height};
}
