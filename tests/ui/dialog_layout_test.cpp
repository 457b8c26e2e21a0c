// Control rectangles for client sizes and DPIs, the size limits and the first placement.
#include "ui/decisions/dialog_layout.h"

#include <gtest/gtest.h>

#include <string>

#include <ostream>

// Found by argument lookup, so failures print the rectangle.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// A tab control whose display area is inset by 4 pixels and 24 for the tab row.
Rect fakeDisplayArea(const Rect& r) { return {r.left + 4, r.top + 24, r.right - 4, r.bottom - 4}; }

// Base units near those of 9 pt "Segoe UI" at 96, 144 and 192 DPI.
constexpr DialogUnits k96{6, 15};
// The first number is the base width and the second the base height. Four horizontal dialog units
// make one base width and eight vertical units one base height, so 8 units across are 8 * 9 / 4 =
// 18 pixels here.
constexpr DialogUnits k144{9, 23};
constexpr DialogUnits k192{12, 30};

// Halves go away from zero on both sides, so 3.5 becomes 4 and -3.5 becomes -4. Truncation or
// rounding upwards would move single controls by a pixel.
TEST(DialogUnits, RoundHalfAwayFromZeroAsMulDiv) {
  EXPECT_EQ(dialogUnitsToX(k96, 8), 12);
  EXPECT_EQ(dialogUnitsToX({7, 15}, 2), 4);    // 3.5
  EXPECT_EQ(dialogUnitsToX({7, 15}, -2), -4);  // -3.5
  EXPECT_EQ(dialogUnitsToY(k96, 20), 38);      // 37.5
  EXPECT_EQ(dialogUnitsToY(k96, 7), 13);       // 13.125
  EXPECT_EQ(dialogUnitsToY(k96, 245), 459);    // 459.375
  // Units that were never filled in give 0 for a length of 100.
  EXPECT_EQ(dialogUnitsToX({}, 100), 0);
}

TEST(LayoutDialog, EveryRectangleAt96Dpi) {
  const auto layout = layoutDialog(k96, 760, 540, fakeDisplayArea);
  // The layout is an optional, so it has to be checked before the rectangles are read.
  ASSERT_TRUE(layout.has_value());
  // margin 12, gap 6, clear 30, file left 51, symbol left 69, recalc 87 wide
  // at 258, buttons 132, the add button 90; rows at 13, 47, 83, 26 high;
  // status band 38, gap 4; tabs at 116; combo list 225.
  EXPECT_EQ(layout->fileEdit, (Rect{51, 13, 514, 39}));
  // The top row is placed from the right: 760 - 12 = 748 is the right edge, 748 - 132 = 616 the
  // browse button's left, 616 - 6 = 610 the add button's right and 610 - 90 = 520 its left. The
  // file field gets what remains, up to 520 - 6 = 514.
  EXPECT_EQ(layout->addButton, (Rect{520, 13, 610, 39}));
  EXPECT_EQ(layout->browseButton, (Rect{616, 13, 748, 39}));
  EXPECT_EQ(layout->recalcButton, (Rect{258, 47, 345, 73}));
  // The height of a drop-down combo box includes its list, so the bottom is 47 + 225 = 272
  // although the closed box takes one row. That it overlaps the rows below is intended.
  EXPECT_EQ(layout->yearCombo, (Rect{351, 47, 610, 272}));
  EXPECT_EQ(layout->exportButton, (Rect{616, 47, 748, 73}));
  // The symbol field ends one gap before the clear button: 610 - 30 = 580, then 580 - 6 = 574.
  EXPECT_EQ(layout->symbolEdit, (Rect{69, 83, 574, 109}));
  EXPECT_EQ(layout->clearButton, (Rect{580, 83, 610, 109}));
  EXPECT_EQ(layout->reportButton, (Rect{616, 83, 748, 109}));
  // The status band starts at 540 - 38 = 502. The tabs end a gap of 4 above that, at 498, and the
  // status text starts 4 below it, at 506.
  EXPECT_EQ(layout->tabs, (Rect{12, 116, 748, 498}));
  // The tabs' rectangle after the fake inset: 12 + 4, 116 + 24, 748 - 4 and 498 - 4.
  EXPECT_EQ(layout->page, (Rect{16, 140, 744, 494}));
  // 354 high: the years get 55 %, 194; a gap of 6, then the countries.
  EXPECT_EQ(layout->taxTable, (Rect{16, 140, 744, 334}));
  // 55 % of 354 is 194.7, cut to 194, so the upper table ends at 140 + 194 = 334. This one starts
  // at 334 + 6 = 340 and takes the rest, so the rounding loss ends up here and not as a strip
  // below.
  EXPECT_EQ(layout->dividendTable, (Rect{16, 340, 744, 494}));
  EXPECT_EQ(layout->status, (Rect{12, 506, 748, 540}));
}

// Either side below 80 is enough to get no layout, and 80 by 80 is the first size that gets one. A
// minimised window reports a client area of 0 by 0, so callers have to expect the empty result.
TEST(LayoutDialog, BelowEightyPixelsNothingIsLaidOut) {
  EXPECT_FALSE(layoutDialog(k96, 79, 600, fakeDisplayArea).has_value());
  EXPECT_FALSE(layoutDialog(k96, 600, 79, fakeDisplayArea).has_value());
  EXPECT_FALSE(layoutDialog(k96, 0, 0, fakeDisplayArea).has_value());
  EXPECT_FALSE(layoutDialog(k96, -5, 600, fakeDisplayArea).has_value());
  EXPECT_TRUE(layoutDialog(k96, 80, 80, fakeDisplayArea).has_value());
}

struct LayoutCase {
  // Becomes part of the test's name, so it must be unique in the list and hold only letters,
  // digits and underscores.
  const char* name;
  DialogUnits units;
  int width, height;
};

// Both parameterised tests below run for each listed case. The second uses only the units and
// works out its own size.
class LayoutInvariants : public ::testing::TestWithParam<LayoutCase> {};

// Checks sizes and not positions: in a client narrower than the fixed-width buttons a left edge
// may fall below zero while the width stays valid.
void expectNotNegative(const Rect& r, const char* what) {
  EXPECT_GE(rectWidth(r), 0) << what << " " << r;
  EXPECT_GE(rectHeight(r), 0) << what << " " << r;
}

TEST_P(LayoutInvariants, PinnedEdgesAndNoNegativeSizes) {
  const LayoutCase& c = GetParam();
  const auto layout = layoutDialog(c.units, c.width, c.height, fakeDisplayArea);
  ASSERT_TRUE(layout.has_value());
  // Computed from the units so that the same checks hold at each DPI: the margin is 12, 18 or 24
  // pixels and the gap 6, 9 or 12 at the three base units.
  const int margin = dialogUnitsToX(c.units, 8);
  const int gap = dialogUnitsToX(c.units, 4);
  const Rect* all[] = {&layout->fileEdit,     &layout->addButton,    &layout->browseButton,
                       &layout->recalcButton, &layout->yearCombo,    &layout->exportButton,
                       &layout->symbolEdit,   &layout->clearButton,  &layout->tabs,
                       &layout->page,         &layout->status,       &layout->reportButton,
                       &layout->taxTable,     &layout->dividendTable};
  for (const Rect* r : all) expectNotNegative(*r, "control");
  // The right-hand buttons stay pinned to the right edge.
  EXPECT_EQ(layout->browseButton.right, c.width - margin);
  EXPECT_EQ(layout->exportButton.right, c.width - margin);
  EXPECT_EQ(layout->reportButton.right, c.width - margin);
  // The export and report buttons share a column, which lets the clear button's position be
  // derived from either.
  EXPECT_EQ(layout->reportButton.left, layout->exportButton.left);
  EXPECT_EQ(layout->clearButton.right + gap, layout->reportButton.left);
  EXPECT_EQ(layout->status.bottom, c.height);
  // The two tables of "Podatek PL" stay within the page, the years above.
  EXPECT_EQ(layout->taxTable.top, layout->page.top);
  // The lower table must reach the page's bottom exactly, whatever the 55 % split rounds to.
  EXPECT_EQ(layout->dividendTable.bottom, layout->page.bottom);
  EXPECT_LE(layout->taxTable.bottom, layout->dividendTable.top);
  // The tax tab shows two tables, so each has a rectangle of its own; a table alone on its tab
  // takes the whole page.
  EXPECT_EQ(tablePlace(*layout, TableId::Tax), layout->taxTable);
  EXPECT_EQ(tablePlace(*layout, TableId::DividendCountries), layout->dividendTable);
  EXPECT_EQ(tablePlace(*layout, TableId::Trades), layout->page);
  // The stretching controls end one gap before their right-hand neighbour,
  // unless they have collapsed to nothing.
  if (rectWidth(layout->fileEdit) > 0) {
    EXPECT_EQ(layout->fileEdit.right + gap, layout->addButton.left);
  }
  // Needs no condition, unlike its neighbours: the add button has a fixed width and does not
  // collapse.
  EXPECT_EQ(layout->addButton.right + gap, layout->browseButton.left);
  if (rectWidth(layout->symbolEdit) > 0) {
    EXPECT_EQ(layout->symbolEdit.right + gap, layout->clearButton.left);
  }
  if (rectWidth(layout->yearCombo) > 0) {
    EXPECT_EQ(layout->yearCombo.right + gap, layout->exportButton.left);
  }
  // Holds for a collapsed list too, because collapsing pulls in the right edge and leaves the left
  // one in place.
  EXPECT_EQ(layout->yearCombo.left, layout->recalcButton.right + gap);
}

// The minimum client area: the combo box must still have room.
TEST_P(LayoutInvariants, AtTheMinimumTheYearListHasRoom) {
  // 380 by 245 dialog units is the smallest client the size limits allow: 570 by 459 pixels at 96
  // DPI, 855 by 704 at 144 and 1140 by 919 at 192.
  const DialogUnits units = GetParam().units;
  const int width = dialogUnitsToX(units, 380);
  const int height = dialogUnitsToY(units, 245);
  const auto layout = layoutDialog(units, width, height, fakeDisplayArea);
  ASSERT_TRUE(layout.has_value());
  EXPECT_GT(rectWidth(layout->yearCombo), 0);
  EXPECT_GT(rectWidth(layout->fileEdit), 0);
  EXPECT_GT(rectWidth(layout->symbolEdit), 0);
  EXPECT_GT(rectHeight(layout->page), 0);
  // The lower tax table is the first to run out of height, as it gets only what the years and the
  // gap leave.
  EXPECT_GT(rectHeight(layout->dividendTable), 0);
  EXPECT_LE(layout->tabs.bottom, layout->status.top);
}

// The list mixes the smallest accepted size, clients short in one direction only, odd sizes that
// make the divisions round, and very large ones. A new base unit needs a line here to be covered
// by both tests.
INSTANTIATE_TEST_SUITE_P(SizesAndDpis, LayoutInvariants,
                         ::testing::Values(LayoutCase{"Dpi96Smallest", k96, 80, 80},
                                           LayoutCase{"Dpi96Narrow", k96, 81, 700},
                                           LayoutCase{"Dpi96Flat", k96, 900, 81},
                                           LayoutCase{"Dpi96Odd", k96, 601, 433},
                                           LayoutCase{"Dpi96FullHd", k96, 1919, 1079},
                                           LayoutCase{"Dpi144Odd", k144, 877, 651},
                                           LayoutCase{"Dpi144Smallest", k144, 80, 80},
                                           LayoutCase{"Dpi192Odd", k192, 1333, 977},
                                           LayoutCase{"Dpi192Huge", k192, 7680, 4320}),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) {
                           // Replaces the running number in the test's name, so a failure names
                           // its case.
                           return std::string(p.param.name);
                         });

TEST(LayoutDialog, NarrowClientCollapsesTheYearListToZero) {
  // 400 pixels at 96 DPI: 400 - 132 - 12 - 351 - 6 is negative.
  const auto layout = layoutDialog(k96, 400, 400, fakeDisplayArea);
  ASSERT_TRUE(layout.has_value());
  // The list's right edge would be 400 - 12 - 132 - 6 = 250, left of its start at 351. The right
  // edge is raised to 351, giving width 0 instead of a negative one; the height stays 225.
  EXPECT_EQ(layout->yearCombo, (Rect{351, 47, 351, 272}));
}

// A TabDisplayArea made without a function must not be called, so the page falls back to the tabs'
// rectangle without any inset.
TEST(LayoutDialog, WithoutADisplayAreaThePagesTakeTheTabControl) {
  const auto layout = layoutDialog(k96, 760, 540, TabDisplayArea{});
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->page, layout->tabs);
}

TEST(SizeLimits, MinimumIsTheMinimumClientPlusTheFrame) {
  const Rect work{0, 0, 1920, 1040};
  const SizeLimits limits = sizeLimits(k96, {16, 39}, work);
  // 380 * 6 / 4 = 570 is the client width. The frame is added because the system's limits apply to
  // the whole window.
  EXPECT_EQ(limits.minTrackSize.width, 570 + 16);
  EXPECT_EQ(limits.minTrackSize.height, 459 + 39);
  // States that maxPosition and maxSize hold values, taken from the work area and not from the
  // full monitor.
  EXPECT_TRUE(limits.hasMaximized);
  EXPECT_EQ(limits.maxPosition.x, 0);
  EXPECT_EQ(limits.maxPosition.y, 0);
  EXPECT_EQ(limits.maxSize.width, 1920);
  EXPECT_EQ(limits.maxSize.height, 1040);

  // A second monitor left of the first, taskbar at its top.
  const SizeLimits left = sizeLimits(k192, {24, 58}, Rect{-2560, 80, 0, 1440});
  EXPECT_EQ(left.minTrackSize.width, 1140 + 24);
  EXPECT_EQ(left.minTrackSize.height, 919 + 58);  // 245 * 30 / 8 = 918.75
  EXPECT_EQ(left.maxPosition.x, -2560);
  EXPECT_EQ(left.maxPosition.y, 80);
  // Right minus left, 0 - (-2560) = 2560, and for the height 1440 - 80 = 1360: the origin must be
  // subtracted, or a monitor left of the first would get a width of 0.
  EXPECT_EQ(left.maxSize.width, 2560);
  EXPECT_EQ(left.maxSize.height, 1360);
}

TEST(SizeLimits, WithoutAWorkAreaOnlyTheMinimum) {
  const SizeLimits limits = sizeLimits(k144, {20, 50}, std::nullopt);
  EXPECT_EQ(limits.minTrackSize.width, 855 + 20);
  EXPECT_EQ(limits.minTrackSize.height, 704 + 50);  // 245 * 23 / 8 = 704.375
  // Without a work area the maximised fields have nothing to hold, so this flag must be checked
  // before they are read.
  EXPECT_FALSE(limits.hasMaximized);
}

TEST(SizeLimits, TheMinimumWidthHoldsTheYearListAndThePageTheirTextsNeed) {
  struct Case {
    const char* name;
    DialogUnits units;
    // The pixel widths needed by the year list, then by the page.
    ContentWidths content;
  };
  const Case cases[] = {
      {"texts that fit", k96, {20, 100}},
      {"a wider year list", k96, {120, 100}},
      {"a wider page", k96, {20, 900}},
      {"both wider, at 144 dpi", k144, {200, 1300}},
      {"both wider, at 192 dpi", k192, {260, 1700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // At 96 DPI the basic 570 pixels leave the year list 570 - 150 - 351 = 69 and the page 570 -
    // 32 = 538. A list of 120 therefore needs 570 + 51 = 621, and a page of 900 needs 900 + 32 =
    // 932; the larger demand decides.
    const int width = minimumClientWidth(c.units, fakeDisplayArea, c.content);
    const int height = dialogUnitsToY(c.units, 245);
    const auto atMinimum = layoutDialog(c.units, width, height, fakeDisplayArea);
    // One pixel narrower, to show that the computed width is the smallest that works and not
    // merely large enough.
    const auto narrower = layoutDialog(c.units, width - 1, height, fakeDisplayArea);
    ASSERT_TRUE(atMinimum && narrower);
    EXPECT_GE(width, dialogUnitsToX(c.units, 380));
    EXPECT_GE(rectWidth(atMinimum->yearCombo), c.content.yearList);
    EXPECT_GE(rectWidth(atMinimum->page), c.content.page);
    // Not a pixel more than needed.
    const bool narrowerHolds = rectWidth(narrower->yearCombo) >= c.content.yearList &&
                               rectWidth(narrower->page) >= c.content.page;
    // Either the narrower client fails one of the two needs, or the width already rests on the
    // floor of 380 units, where spare room is allowed.
    EXPECT_TRUE(!narrowerHolds || width == dialogUnitsToX(c.units, 380));
    EXPECT_EQ(sizeLimits(c.units, {16, 39}, std::nullopt, width).minTrackSize.width, width + 16);
    // The usual first client is 430 units, 645 pixels at 96 DPI, which is less than the 932 a page
    // of 900 needs. The first window has to grow to the minimum as well.
    EXPECT_GE(rectWidth(firstWindowRect(c.units, {16, 39}, Rect{0, 0, 4000, 3000}, width)),
              width + 16);
  }
}

// Half of the free room goes to the left and top, cut to whole pixels: (1920 - 661) / 2 = 629 and
// (1040 - 573) / 2 = 233. The work area's origin is added after that, as in -1280 + 309 = -971. A
// work area smaller than the window is filled exactly, even below the minimum size.
TEST(FirstWindowRect, CentredInTheWorkArea) {
  const struct {
    const char* name;
    Rect work;
    Rect expected;
  } cases[] = {
      // First client 645 x 534 plus the frame: 661 x 573.
      {"full hd", {0, 0, 1920, 1040}, {629, 233, 1290, 806}},
      {"offset monitor", {100, 50, 900, 650}, {169, 63, 830, 636}},
      {"smaller than the first size", {0, 0, 500, 400}, {0, 0, 500, 400}},
      {"negative origin", {-1280, -200, 0, 824}, {-971, 25, -310, 598}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(firstWindowRect(k96, {16, 39}, c.work), c.expected);
  }
}

TEST(FirstWindowRect, NeverBelowTheMinimumWhenThereIsRoom) {
  // Base units that make the first client smaller than the minimum cannot
  // occur with fixed units; a frame this large still leaves the minimum.
  const Rect placed = firstWindowRect(k144, {0, 0}, Rect{0, 0, 4000, 3000});
  EXPECT_EQ(rectWidth(placed), 968);   // 430 * 9 / 4 = 967.5
  EXPECT_EQ(rectHeight(placed), 819);  // 285 * 23 / 8 = 819.375
  // The work area's right and bottom lie before its left and top. The result must still have no
  // negative side.
  const Rect degenerate = firstWindowRect(k96, {16, 39}, Rect{10, 10, 5, 5});
  EXPECT_GE(rectWidth(degenerate), 0);
  EXPECT_GE(rectHeight(degenerate), 0);
}

// Only a window that is already visible takes its remembered state at once; a
// hidden one waits for its first showing to be maximised.
TEST(RememberedShow, AHiddenWindowIsMaximisedOnlyOnceShown) {
  struct Case {
    bool maximized;
    bool visible;
    PlacementShow now;
    bool maximizeWhenShown;
  };
  const Case cases[] = {
      {true, false, PlacementShow::Hidden, true},
      {false, false, PlacementShow::Hidden, false},
      {true, true, PlacementShow::Maximized, false},
      {false, true, PlacementShow::Normal, false},
  };
  for (const Case& c : cases) {
    // The two results exclude each other: a visible window is maximised through `now`, a hidden
    // one through the flag, so the state is applied once.
    const RememberedShow show = rememberedShow(c.maximized, c.visible);
    EXPECT_EQ(show.now, c.now) << c.maximized << c.visible;
    EXPECT_EQ(show.maximizeWhenShown, c.maximizeWhenShown) << c.maximized << c.visible;
  }
}

}  // namespace
