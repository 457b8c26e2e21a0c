// High contrast: with the setting on, every table cell and the chart take the system's colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/theme/high_contrast_colors.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"
#include "ui/tables/table_rows.h"

// With the setting off the fixed palettes hold. Under the scheme a gain and a loss differ by their
// sign, which the amounts carry already.

namespace {

constexpr RowKind kKinds[] = {RowKind::Plain, RowKind::Emphasis, RowKind::Gain, RowKind::Loss};

// Two of the system's schemes and one whose colours are all different, so that
// a colour taken from the wrong entry shows.
const SystemColors kBlackScheme{{0, 0, 0},      {255, 255, 255}, {0, 0, 0},    {255, 255, 255},
                                {26, 235, 255}, {63, 242, 63},   {255, 255, 0}};
const SystemColors kWhiteScheme{{255, 255, 255}, {0, 0, 0},  {255, 255, 255}, {0, 0, 0},
                                {55, 0, 110},    {96, 0, 0}, {0, 0, 159}};
const SystemColors kDistinctScheme{{1, 2, 3},    {4, 5, 6},    {7, 8, 9},   {10, 11, 12},
                                   {13, 14, 15}, {16, 17, 18}, {19, 20, 21}};

std::vector<CellToColour> everyCell() {
  std::vector<CellToColour> cells;
  for (const RowKind kind : kKinds) {
    for (const bool dark : {false, true}) {
      for (const bool summary : {false, true}) {
        for (const std::uint64_t index : {0ull, 1ull, 100001ull}) {
          for (const int subItem : {0, 1, 6})
            cells.push_back({kind, index, subItem, summary, dark});
        }
      }
    }
  }
  return cells;
}

std::string cellName(const CellToColour& c) {
  return "kind " + std::to_string(static_cast<int>(c.kind)) + " index " + std::to_string(c.index) +
         " column " + std::to_string(c.subItem) + (c.summaryTable ? " summary" : "") +
         (c.dark ? " dark" : " light");
}

TEST(HighContrastColors, TheFlagIsTheHighContrastOnBit) {
  struct Case {
    std::uint32_t flags;
    bool on;
  };
  const Case cases[] = {{0, false},          {1, true},          {0x3, true},         {0x2, false},
                        {0xFFFFFFFE, false}, {0xFFFFFFFF, true}, {0x1 | 0x1000, true}};
  for (const Case& c : cases) EXPECT_EQ(isHighContrastOn(c.flags), c.on) << c.flags;
}

TEST(HighContrastColors, OffEveryCellKeepsTheThemesPalette) {
  for (const CellToColour& cell : everyCell()) {
    const CellColors chosen = tableCellColors(cell, std::nullopt);
    const CellColors palette = cellColors(cell);
    EXPECT_EQ(chosen.text, palette.text) << cellName(cell);
    EXPECT_EQ(chosen.background, palette.background) << cellName(cell);
  }
}

TEST(HighContrastColors, OnEveryCellTakesTheSystemsColoursWhateverTheThemeSays) {
  for (const SystemColors& scheme : {kBlackScheme, kWhiteScheme, kDistinctScheme}) {
    for (const CellToColour& cell : everyCell()) {
      const CellColors chosen = tableCellColors(cell, scheme);
      // Headings and totals on the button face; every other row, gains and
      // losses included, in the window's colours: no colour of its own.
      const bool heading = cell.kind == RowKind::Emphasis;
      EXPECT_EQ(chosen.background, heading ? scheme.buttonFace : scheme.window) << cellName(cell);
      EXPECT_EQ(chosen.text, heading ? scheme.buttonText : scheme.windowText) << cellName(cell);
    }
  }
}

TEST(HighContrastColors, TheControlsTakeTheThemesColoursOrTheSystemsWindowColours) {
  for (const bool dark : {false, true}) {
    EXPECT_EQ(dialogControlColors(dark, std::nullopt).text, controlColors(dark).text);
    EXPECT_EQ(dialogControlColors(dark, std::nullopt).background, controlColors(dark).background);
    EXPECT_EQ(dialogControlColors(dark, std::nullopt).brush, controlColors(dark).brush);
    EXPECT_EQ(dialogControlColors(dark, std::nullopt).field, controlColors(dark).field);
    const ControlColors system = dialogControlColors(dark, kDistinctScheme);
    EXPECT_EQ(system.background, kDistinctScheme.window);
    EXPECT_EQ(system.text, kDistinctScheme.windowText);
    EXPECT_EQ(system.brush, kDistinctScheme.buttonFace);
    EXPECT_EQ(system.field, kDistinctScheme.window);
  }
}

TEST(HighContrastColors, TheChartTakesEachColourFromItsSystemEntry) {
  const SystemColors& s = kDistinctScheme;
  const ChartPalette p = highContrastChartPalette(s);
  const auto color = [](const ThemeColor& c) { return ChartColor{c.red, c.green, c.blue}; };
  struct Case {
    const char* name;
    ChartColor got;
    ThemeColor want;
  };
  const Case cases[] = {
      {"background", p.background, s.window},
      {"text", p.text, s.windowText},
      {"grid", p.grid, s.grayText},
      {"zero line", p.zeroLine, s.windowText},
      {"gain", p.gain, s.highlight},
      {"loss", p.loss, s.hotLight},
      {"cumulative", p.cumulative, s.windowText},
      {"inflation", p.inflation, s.grayText},
      {"info box", p.infoBox, s.window},
      {"hint", p.hint, s.windowText},
      {"empty", p.emptyBackground, s.window},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.got == color(c.want)) << c.name;
  // The two bar colours differ in both of the system's schemes.
  for (const SystemColors& scheme : {kBlackScheme, kWhiteScheme}) {
    const ChartPalette palette = highContrastChartPalette(scheme);
    EXPECT_FALSE(palette.gain == palette.loss);
    EXPECT_FALSE(palette.text == palette.background);
  }
}

TEST(HighContrastColors, TheHighContrastSettingAndTheColourSetAskForNewColours) {
  struct Case {
    std::uint32_t action;
    std::u16string_view area;
    bool change;
  };
  const Case cases[] = {
      {0x0043, u"", true},              // SPI_SETHIGHCONTRAST
      {0x0043, u"Policy", true},        // whatever the area says
      {0, u"ImmersiveColorSet", true},  // the light/dark switch
      {0, u"immersivecolorset", true},  // any letter case
      {0x0042, u"", false},             // SPI_GETHIGHCONTRAST is no change
      {0x002F, u"", false},             // SPI_SETWORKAREA
      {0, u"", false},
      {0, u"intl", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(changesThemeColours(c.action, c.area), c.change)
        << c.action << " " << std::string(c.area.begin(), c.area.end());
  }
}

bool startsWithMinus(const std::u16string& text) { return !text.empty() && text.front() == u'-'; }

// What colour said, the text says: a loss row shows its deciding amount with
// a minus, a gain row without one, so the rows stay apart in the system's colours.
TEST(HighContrastColors, GainAndLossRowsDifferByTheSignOfTheirAmount) {
  for (const double value : {-1234.5, -0.01, 0.01, 0.5, 99.0, 1e9, -1e9}) {
    ClosedPosition trade;
    trade.netPnl = value;
    CashOperation cash;
    cash.amount = value;
    SymbolSummary symbol;
    symbol.total = value;
    const struct {
      RowKind kind;
      std::u16string amount;
    } rows[] = {{tradeRowKind(trade), tradeCellText(trade, 6)},
                {cashRowKind(cash), cashCellText(cash, 3)},
                {symbolRowKind(symbol), symbolCellText(symbol, 7)}};
    for (const auto& row : rows) {
      ASSERT_NE(row.kind, RowKind::Plain) << value;
      EXPECT_EQ(startsWithMinus(row.amount), row.kind == RowKind::Loss) << value;
    }
  }
  // The summary's gain and loss rows show their value the same way; the tax
  // rows are marked as owed, and say so in their label.
  Report report;
  report.closedPnl = -31165.35;
  report.totalProfit = 102494.32;
  report.xirr = 0.0614;
  const TableRows summary = buildSummaryRows(report);
  int marked = 0;
  for (std::size_t row = 0; row < rowCount(summary); ++row) {
    const RowKind kind = rowKind(summary, row);
    if (kind != RowKind::Gain && kind != RowKind::Loss) continue;
    ++marked;
    const std::u16string value(cellText(summary, row, 1));
    EXPECT_EQ(startsWithMinus(value), kind == RowKind::Loss) << row;
    if (kind == RowKind::Gain && value.back() == u'%') {
      EXPECT_EQ(value.front(), u'+');
    }
  }
  EXPECT_EQ(marked, 3);
}

}  // namespace
