// Every figure the window shows has its Polish explanation, and the user's guide repeats each one.
#include "ui/tables/figure_tips.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "text/unicode.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"

namespace {

// A report with every kind of summary row: years, and the export's open result.
Report reportWithYears() {
  Report r;
  r.valid = true;
  r.xirr = 0.05;
  r.years = {{2023, 3, 0, 0, 0, -500}, {2024, 12, 0, 0, 0, 1734.5}};
  return r;
}

// Column 0 holds the label by which summaryRowTip finds its text, so a row added or reworded in
// the summary without a matching tip fails here, with its number and label in the message.
void expectEveryRowExplained(const TableRows& rows) {
  for (std::size_t row = 0; row < rowCount(rows); ++row) {
    const std::u16string_view label = cellText(rows, row, 0);
    EXPECT_FALSE(summaryRowTip(label).empty()) << "row " << row << ": " << wideToUtf8(label);
  }
}

TEST(FigureTips, EverySummaryRowOfAPlnAccountHasATip) {
  expectEveryRowExplained(buildSummaryRows(reportWithYears(), u"PLN", {true, 12.5}));
}

TEST(FigureTips, EverySummaryRowOfAForeignAccountHasATip) {
  // std::nullopt in place of 12.5 covers an open result without an amount.
  expectEveryRowExplained(buildSummaryRows(reportWithYears(), u"EUR", {true, std::nullopt}));
}

TEST(FigureTips, ALabelTheSummaryNeverShowsHasNone) {
  EXPECT_TRUE(summaryRowTip(u"Nieznany wiersz").empty());
  // The x among the digits keeps this from being a year, so a label that only resembles a year row
  // gets no tip.
  EXPECT_TRUE(summaryRowTip(u"20x4  (1 transakcji)").empty());
}

TEST(FigureTips, EveryColumnTitleOfEveryTableHasATip) {
  for (std::size_t t = 0; t < kTableCount; ++t) {
    // The cast needs the TableId values to run from 0 without a gap up to kTableCount - 1.
    const auto table = static_cast<TableId>(t);
    for (const ColumnSpec& column : tableColumns(table)) {
      if (column.title.empty()) continue;  // the tax table's filler
      EXPECT_FALSE(columnTip(table, column.title).empty())
          << "table " << t << ": " << wideToUtf8(column.title);
    }
  }
}

TEST(FigureTips, TheSameTitleMayMeanOneThingPerTable) {
  // A tip is looked up by table and title together, since a title such as Typ occurs in more than
  // one table.
  EXPECT_NE(columnTip(TableId::Trades, u"Typ"), columnTip(TableId::CashFlows, u"Typ"));
  EXPECT_TRUE(columnTip(TableId::Tax, u"").empty());
}

TEST(FigureTips, EachChartInfoLineHasATip) {
  for (std::size_t line = 0; line < kChartInfoLineCount; ++line) {
    EXPECT_FALSE(chartInfoLineTip(line).empty()) << line;
  }
  // The first index past the last line gives an empty tip.
  EXPECT_TRUE(chartInfoLineTip(kChartInfoLineCount).empty());
}

TEST(FigureTips, NoTipIsEmptyOrUnnamed) {
  for (const FigureTipGroup& group : figureTipGroups()) {
    for (const FigureTip& tip : group.tips) {
      EXPECT_FALSE(tip.name.empty()) << wideToUtf8(group.heading);
      EXPECT_FALSE(tip.text.empty()) << wideToUtf8(tip.name);
    }
  }
}

// The guide says the same as the window, word for word.
TEST(FigureTips, TheGuideRepeatsEveryTip) {
  std::ifstream file(TAVREN_SOURCE_DIR "/docs/pomoc.md", std::ios::binary);
  ASSERT_TRUE(file) << "docs/pomoc.md is missing";
  // The braces keep this from being parsed as a function declaration.
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::u16string guide = utf8ToWide(bytes);
  for (const FigureTipGroup& group : figureTipGroups()) {
    for (const FigureTip& tip : group.tips) {
      // The match is exact, so a tip broken over two lines in the guide, or changed in one place
      // only, is not found.
      EXPECT_NE(guide.find(tip.name), std::u16string::npos) << wideToUtf8(tip.name);
      EXPECT_NE(guide.find(tip.text), std::u16string::npos) << wideToUtf8(tip.text);
    }
  }
}

}  // namespace
