// The theme's colour decisions: control colours, every row kind by index
// parity, theme and table, the setting's values and the setting-change name.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/theme_colors.h"

namespace {

constexpr ThemeColor rgb(int red, int green, int blue) {
  return ThemeColor{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                    static_cast<std::uint8_t>(blue)};
}

std::string colorText(const ThemeColor& c) {
  return "RGB(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
         std::to_string(c.blue) + ")";
}

TEST(ControlColors, LightAndDarkSets) {
  const ControlColors light = controlColors(false);
  EXPECT_EQ(light.background, rgb(245, 245, 245));
  EXPECT_EQ(light.text, rgb(16, 16, 16));
  EXPECT_EQ(light.brush, rgb(245, 245, 245));
  const ControlColors dark = controlColors(true);
  EXPECT_EQ(dark.background, rgb(32, 32, 32));
  EXPECT_EQ(dark.text, rgb(240, 240, 240));
  EXPECT_EQ(dark.brush, rgb(40, 40, 40));
}

struct CellCase {
  std::string name;
  CellToColour cell;
  ThemeColor background;
  ThemeColor text;
};

CellToColour cell(RowKind kind, std::uint64_t index, int subItem, bool summary, bool dark) {
  return CellToColour{kind, index, subItem, summary, dark};
}

const ThemeColor kLightText = rgb(16, 16, 16);
const ThemeColor kDarkText = rgb(240, 240, 240);
const ThemeColor kLightEven = rgb(248, 248, 248);
const ThemeColor kLightOdd = rgb(255, 255, 255);
const ThemeColor kDarkEven = rgb(38, 38, 38);
const ThemeColor kDarkOdd = rgb(28, 28, 28);

const std::vector<CellCase> kCellCases = {
    // Plain rows alternate by item index, the first row being even.
    {"PlainEvenLight", cell(RowKind::Plain, 0, 0, false, false), kLightEven, kLightText},
    {"PlainOddLight", cell(RowKind::Plain, 1, 3, false, false), kLightOdd, kLightText},
    {"PlainEvenDark", cell(RowKind::Plain, 2, 0, false, true), kDarkEven, kDarkText},
    {"PlainOddDark", cell(RowKind::Plain, 7, 1, false, true), kDarkOdd, kDarkText},
    {"PlainLargeOddIndexLight", cell(RowKind::Plain, 100001, 0, false, false), kLightOdd,
     kLightText},
    {"PlainSummaryValueLight", cell(RowKind::Plain, 1, 1, true, false), kLightOdd, kLightText},
    // Marked kinds ignore the parity outside the summary.
    {"EmphasisEvenLight", cell(RowKind::Emphasis, 0, 0, false, false), rgb(200, 220, 255),
     rgb(10, 40, 120)},
    {"EmphasisOddDark", cell(RowKind::Emphasis, 3, 2, false, true), rgb(45, 45, 85),
     rgb(180, 210, 255)},
    {"GainOddLight", cell(RowKind::Gain, 1, 0, false, false), rgb(220, 248, 220),
     rgb(10, 150, 10)},
    {"GainEvenDark", cell(RowKind::Gain, 4, 5, false, true), rgb(16, 48, 20), rgb(100, 255, 100)},
    {"LossEvenLight", cell(RowKind::Loss, 0, 1, false, false), rgb(255, 226, 226),
     rgb(190, 10, 10)},
    {"LossOddDark", cell(RowKind::Loss, 9, 0, false, true), rgb(60, 16, 16), rgb(255, 100, 100)},
    // The summary: emphasis keeps its colours in both columns ...
    {"SummaryEmphasisLabelLight", cell(RowKind::Emphasis, 1, 0, true, false), rgb(200, 220, 255),
     rgb(10, 40, 120)},
    {"SummaryEmphasisValueDark", cell(RowKind::Emphasis, 0, 1, true, true), rgb(45, 45, 85),
     rgb(180, 210, 255)},
    // ... gain and loss rows alternate, and only the value (sub-item 1) is coloured.
    {"SummaryGainLabelEvenLight", cell(RowKind::Gain, 2, 0, true, false), kLightEven, kLightText},
    {"SummaryGainValueEvenLight", cell(RowKind::Gain, 2, 1, true, false), kLightEven,
     rgb(10, 150, 10)},
    {"SummaryGainValueOddDark", cell(RowKind::Gain, 3, 1, true, true), kDarkOdd,
     rgb(100, 255, 100)},
    {"SummaryLossLabelOddDark", cell(RowKind::Loss, 5, 0, true, true), kDarkOdd, kDarkText},
    {"SummaryLossValueOddLight", cell(RowKind::Loss, 5, 1, true, false), kLightOdd,
     rgb(190, 10, 10)},
    {"SummaryLossValueEvenDark", cell(RowKind::Loss, 6, 1, true, true), kDarkEven,
     rgb(255, 100, 100)},
    {"SummaryLossThirdColumnLight", cell(RowKind::Loss, 6, 2, true, false), kLightEven,
     kLightText},
    // A stored value that is no kind reads as plain.
    {"UnknownStoredKindLight", cell(rowKindFromValue(17), 1, 1, true, false), kLightOdd,
     kLightText},
};

class CellColorsTest : public testing::TestWithParam<CellCase> {};

TEST_P(CellColorsTest, BackgroundAndText) {
  const CellCase& c = GetParam();
  const CellColors colors = cellColors(c.cell);
  EXPECT_EQ(colors.background, c.background)
      << colorText(colors.background) << " instead of " << colorText(c.background);
  EXPECT_EQ(colors.text, c.text) << colorText(colors.text) << " instead of "
                                 << colorText(c.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, CellColorsTest, testing::ValuesIn(kCellCases),
                         [](const testing::TestParamInfo<CellCase>& param) {
                           return param.param.name;
                         });

TEST(DarkSetting, OnlyAnExplicitZeroIsDark) {
  EXPECT_TRUE(isDarkSetting(0u));
  EXPECT_FALSE(isDarkSetting(1u));
  EXPECT_FALSE(isDarkSetting(2u));
  EXPECT_FALSE(isDarkSetting(0xFFFFFFFFu));
  EXPECT_FALSE(isDarkSetting(std::nullopt));
}

TEST(ColorSetChange, TheNameIgnoringCase) {
  EXPECT_TRUE(isColorSetChange(u"ImmersiveColorSet"));
  EXPECT_TRUE(isColorSetChange(u"immersivecolorset"));
  EXPECT_TRUE(isColorSetChange(u"IMMERSIVECOLORSET"));
  EXPECT_FALSE(isColorSetChange(u""));
  EXPECT_FALSE(isColorSetChange(u"ImmersiveColorSe"));
  EXPECT_FALSE(isColorSetChange(u"ImmersiveColorSet "));
  EXPECT_FALSE(isColorSetChange(u"ImmersiveColorSetX"));
  EXPECT_FALSE(isColorSetChange(u"Policy"));
  EXPECT_FALSE(isColorSetChange(u"WindowsThemeElement"));
}

}  // namespace
