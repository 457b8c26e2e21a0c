// The theme's colour decisions, checked by what they must achieve rather than by their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/theme/theme_colors.h"

// Every text is readable on its background in both themes, gains and losses look different, and the
// rules of parity, kind and the summary hold.

namespace {

// The contrast that normal-size text needs to be read comfortably.
constexpr double kMinContrast = 4.5;

// The readability test for cells loops over this list, so a kind missing here would go unchecked
// there.
constexpr RowKind kKinds[] = {RowKind::Plain, RowKind::Emphasis, RowKind::Gain, RowKind::Loss};
constexpr bool kThemes[] = {false, true};

// Numbers are written with to_string because a byte-sized channel sent straight to a stream would
// print as a character.
std::string colorText(const ThemeColor& c) {
  return "RGB(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
         std::to_string(c.blue) + ")";
}

std::string themeName(bool dark) { return dark ? "dark" : "light"; }

// The relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double luminance(const ThemeColor& c) {
  // Undoes the sRGB transfer curve, which is a straight line near black and a power curve above
  // it. The weights below apply to linear light, so they must come after this step.
  const auto linear = [](std::uint8_t channel) {
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white gives 1 and a grey gives the linear value of its single
  // channel.
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// From 1 (the same colour) to 21 (black on white), whichever of the two is lighter.
double contrast(const ThemeColor& a, const ThemeColor& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  // Taking the larger over the smaller makes the order of the arguments irrelevant. The 0.05 keeps
  // black from dividing by zero and sets the top of the range: 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Flat arguments for the tests below. The two bools at the end are easy to swap: first whether the
// cell is in the summary, then whether the theme is dark.
CellColors colorsOf(RowKind kind, std::uint64_t index, int subItem, bool summary, bool dark) {
  return cellColors(CellToColour{kind, index, subItem, summary, dark});
}

TEST(ContrastFormula, KnownPairs) {
  EXPECT_NEAR(contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(contrast({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
  // A grey just above the limit used here: 118 / 255 is about 0.463, its luminance about 0.181,
  // and 1.05 / 0.231 gives 4.54.
  EXPECT_NEAR(contrast({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
  EXPECT_NEAR(contrast({40, 200, 90}, {40, 200, 90}), 1.0, 1e-12);
}

TEST(ControlColors, TextIsReadableOnTheBackgroundAndTheBrush) {
  for (const bool dark : kThemes) {
    // The background and the brush are separate colours that may differ, so the text is measured
    // against both.
    const ControlColors colors = controlColors(dark);
    EXPECT_GE(contrast(colors.text, colors.background), kMinContrast) << themeName(dark);
    EXPECT_GE(contrast(colors.text, colors.brush), kMinContrast) << themeName(dark);
  }
  // Dark is dark: its background darker than its text, the light theme's the other way round.
  EXPECT_LT(luminance(controlColors(true).background), luminance(controlColors(true).text));
  EXPECT_GT(luminance(controlColors(false).background), luminance(controlColors(false).text));
}

TEST(ControlColors, TypedFieldsStandApartFromTheReadOnlyFileField) {
  for (const bool dark : kThemes) {
    const ControlColors colors = controlColors(dark);
    EXPECT_GE(contrast(colors.text, colors.field), kMinContrast) << themeName(dark);
    EXPECT_FALSE(colors.field == colors.brush) << themeName(dark);
    // Colours one step apart would already count as unequal, so a small difference in luminance is
    // required as well.
    EXPECT_GT(contrast(colors.field, colors.brush), 1.05) << themeName(dark);
  }
}

// Every cell any table can show: each kind, both parities, the first columns,
// in the summary and in the other tables, in both themes.
TEST(CellColors, EveryTextIsReadableOnItsBackground) {
  for (const bool dark : kThemes) {
    for (const RowKind kind : kKinds) {
      for (const bool summary : {false, true}) {
        // Rows 0 and 1 stand for both parities. With 2 themes, 4 kinds, 2 sorts of table and 4
        // columns that makes 128 cells, and the message names the one that fails.
        for (std::uint64_t index = 0; index < 2; ++index) {
          for (int subItem = 0; subItem < 4; ++subItem) {
            const CellColors colors = colorsOf(kind, index, subItem, summary, dark);
            EXPECT_GE(contrast(colors.text, colors.background), kMinContrast)
                << themeName(dark) << " kind " << static_cast<int>(kind) << " index " << index
                << " column " << subItem << (summary ? " summary: " : ": ")
                << colorText(colors.text) << " on " << colorText(colors.background);
          }
        }
      }
    }
  }
}

TEST(CellColors, GainsAndLossesLookDifferentFromEachOtherAndFromPlainRows) {
  for (const bool dark : kThemes) {
    // All three are taken at the same row and column outside the summary, so the kind is the only
    // thing that can make them differ.
    const CellColors plain = colorsOf(RowKind::Plain, 0, 0, false, dark);
    const CellColors gain = colorsOf(RowKind::Gain, 0, 0, false, dark);
    const CellColors loss = colorsOf(RowKind::Loss, 0, 0, false, dark);
    EXPECT_NE(gain.text, loss.text) << themeName(dark);
    EXPECT_NE(gain.background, loss.background) << themeName(dark);
    EXPECT_NE(gain.text, plain.text) << themeName(dark);
    EXPECT_NE(loss.text, plain.text) << themeName(dark);
    // Green is the gain and red the loss.
    EXPECT_GT(gain.text.green, gain.text.red) << themeName(dark);
    EXPECT_GT(loss.text.red, loss.text.green) << themeName(dark);
  }
}

TEST(CellColors, PlainRowsAlternateByIndexInTheThemesTextColour) {
  for (const bool dark : kThemes) {
    const CellColors even = colorsOf(RowKind::Plain, 0, 0, false, dark);
    const CellColors odd = colorsOf(RowKind::Plain, 1, 0, false, dark);
    EXPECT_NE(even.background, odd.background) << themeName(dark);
    EXPECT_EQ(even.text, controlColors(dark).text) << themeName(dark);
    EXPECT_EQ(odd.text, controlColors(dark).text) << themeName(dark);
    // Row 2 and row 100000 must look like row 0, and row 100001 like row 1. The column and the
    // summary flag vary from the reference too, since neither may affect a plain row.
    for (const std::uint64_t index : {2ull, 100000ull, 100001ull}) {
      for (const bool summary : {false, true}) {
        const CellColors same = colorsOf(RowKind::Plain, index, 3, summary, dark);
        EXPECT_EQ(same.background, index % 2 == 0 ? even.background : odd.background) << index;
        EXPECT_EQ(same.text, even.text) << index;
      }
    }
  }
  // Only the last argument differs between the two calls: the same even row in light and in dark.
  EXPECT_NE(colorsOf(RowKind::Plain, 0, 0, false, false).background,
            colorsOf(RowKind::Plain, 0, 0, false, true).background);
}

TEST(CellColors, MarkedRowsKeepTheirColoursAtEveryIndexAndColumn) {
  for (const bool dark : kThemes) {
    for (const RowKind kind : {RowKind::Emphasis, RowKind::Gain, RowKind::Loss}) {
      // The reference for this kind. The rows 1, 2 and 9 below cover both parities, so striping a
      // marked row by its index would fail here. This holds outside the summary; the next test has
      // the rule for the summary.
      const CellColors first = colorsOf(kind, 0, 0, false, dark);
      EXPECT_NE(first.background, colorsOf(RowKind::Plain, 0, 0, false, dark).background);
      for (const std::uint64_t index : {1ull, 2ull, 9ull}) {
        for (int subItem = 0; subItem < 4; ++subItem) {
          const CellColors other = colorsOf(kind, index, subItem, false, dark);
          EXPECT_EQ(other.background, first.background);
          EXPECT_EQ(other.text, first.text);
        }
      }
      // Light and dark differ for every kind.
      EXPECT_NE(first.background, colorsOf(kind, 0, 0, false, !dark).background);
    }
  }
}

TEST(CellColors, TheSummaryColoursOnlyTheValueOfGainAndLossRows) {
  for (const bool dark : kThemes) {
    for (std::uint64_t index = 0; index < 4; ++index) {
      // Taken anew for each index, because in the summary a gain or loss row keeps the stripe of a
      // plain row at the same place.
      const CellColors plain = colorsOf(RowKind::Plain, index, 0, false, dark);
      for (const RowKind kind : {RowKind::Gain, RowKind::Loss}) {
        // The colours the same kind has outside the summary. The value cell in column 1 takes over
        // just the text colour from here, while the label and the third column stay wholly plain.
        const CellColors marked = colorsOf(kind, index, 0, false, dark);
        const CellColors label = colorsOf(kind, index, 0, true, dark);
        const CellColors value = colorsOf(kind, index, 1, true, dark);
        const CellColors third = colorsOf(kind, index, 2, true, dark);
        EXPECT_EQ(label.background, plain.background);
        EXPECT_EQ(label.text, plain.text);
        EXPECT_EQ(value.background, plain.background);
        EXPECT_EQ(value.text, marked.text);
        EXPECT_EQ(third.background, plain.background);
        EXPECT_EQ(third.text, plain.text);
      }
      // Emphasis rows of the summary look as everywhere else, in both columns.
      const CellColors emphasis = colorsOf(RowKind::Emphasis, index, 0, false, dark);
      for (int subItem = 0; subItem < 2; ++subItem) {
        const CellColors summary = colorsOf(RowKind::Emphasis, index, subItem, true, dark);
        EXPECT_EQ(summary.background, emphasis.background);
        EXPECT_EQ(summary.text, emphasis.text);
      }
    }
  }
}

TEST(CellColors, AStoredValueThatIsNoKindReadsAsPlain) {
  for (const std::uint64_t stored : {4ull, 17ull, 0xFFFFFFFFull}) {
    // Column 1 of the summary is where a gain or loss would show in the text colour, and an
    // emphasis row would differ in its background, so a value misread as any of these kinds fails.
    const CellColors colors = colorsOf(rowKindFromValue(stored), 1, 1, true, false);
    const CellColors plain = colorsOf(RowKind::Plain, 1, 1, true, false);
    EXPECT_EQ(colors.background, plain.background) << stored;
    EXPECT_EQ(colors.text, plain.text) << stored;
  }
}

TEST(TooltipColors, DarkTipsAreReadableAndStandOutOverTheDarkTables) {
  const std::optional<CellColors> tip = tooltipColors(true);
  // Stops the test here if there are no colours, since the lines below read through the optional.
  ASSERT_TRUE(tip.has_value());
  EXPECT_GE(contrast(tip->text, tip->background), kMinContrast);
  EXPECT_LT(luminance(tip->background), luminance(tip->text));
  const ControlColors dialog = controlColors(true);
  // The surfaces a tip can be compared with in dark: the three control colours and both stripes of
  // plain rows. The tip's background has to differ in luminance from each one, not just from the
  // nearest.
  for (const ThemeColor& under : {dialog.background, dialog.brush, dialog.field,
                                  colorsOf(RowKind::Plain, 0, 0, false, true).background,
                                  colorsOf(RowKind::Plain, 1, 0, false, true).background}) {
    EXPECT_GT(contrast(tip->background, under), 1.1) << colorText(under);
  }
  // In light the system's own tooltip colours apply.
  EXPECT_FALSE(tooltipColors(false).has_value());
}

// A missing value counts as light, and so does any number other than 0, so the argument cannot be
// treated as a plain true or false.
TEST(DarkSetting, OnlyAnExplicitZeroIsDark) {
  EXPECT_TRUE(isDarkSetting(0u));
  EXPECT_FALSE(isDarkSetting(1u));
  EXPECT_FALSE(isDarkSetting(2u));
  EXPECT_FALSE(isDarkSetting(0xFFFFFFFFu));
  EXPECT_FALSE(isDarkSetting(std::nullopt));
}

// Case is the one difference allowed. A name one letter short, one letter longer or with a space
// at the end is refused, so comparing just the beginning would not be enough.
TEST(ColorSetChange, TheNameIgnoringCase) {
  EXPECT_TRUE(namesImmersiveColorSet(u"ImmersiveColorSet"));
  EXPECT_TRUE(namesImmersiveColorSet(u"immersivecolorset"));
  EXPECT_TRUE(namesImmersiveColorSet(u"IMMERSIVECOLORSET"));
  EXPECT_FALSE(namesImmersiveColorSet(u""));
  EXPECT_FALSE(namesImmersiveColorSet(u"ImmersiveColorSe"));
  EXPECT_FALSE(namesImmersiveColorSet(u"ImmersiveColorSet "));
  EXPECT_FALSE(namesImmersiveColorSet(u"ImmersiveColorSetX"));
  EXPECT_FALSE(namesImmersiveColorSet(u"Policy"));
  EXPECT_FALSE(namesImmersiveColorSet(u"WindowsThemeElement"));
}

}  // namespace
