// Auto-size widths from the widest text, and the tax table's filler column.
#include "ui/column_widths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TableRows tableOf(std::size_t columns, const std::vector<std::vector<std::u16string>>& cells) {
  TableRows rows = makeTableRows(columns);
  for (const auto& row : cells) {
    beginRow(rows, RowKind::Plain);
    for (const auto& cell : row) appendCell(rows, cell);
  }
  return rows;
}

int sevenPerCharacter(std::u16string_view text) { return static_cast<int>(text.size()) * 7; }

TEST(AutoSizeWidths, WiderOfTitleAndWidestCellWithTheirPaddings) {
  const ColumnSpec columns[] = {{u"Kwota", 100, ColumnAlign::Right},
                                {u"Typ", 50, ColumnAlign::Left},
                                {u"", 0, ColumnAlign::Left},
                                {u"Długi tytuł", 10, ColumnAlign::Left}};
  const TableRows rows = tableOf(4, {{u"5,00 zł", u"BUY", u"", u"x"},
                                     {u"-1\u00A0234,50 zł", u"SELL", u"", u"yy"}});
  const TextMeasure measure{sevenPerCharacter, 12, 10};
  // 12 characters + cell padding; 4 characters + padding; empty cell padding
  // beats the empty title's; the 11-character title beats its cells.
  EXPECT_EQ(autoSizeWidths(columns, rows, measure), (std::vector<int>{96, 40, 12, 87}));
}

TEST(AutoSizeWidths, EmptyTableFitsTheTitles) {
  const ColumnSpec columns[] = {{u"Rok", 44, ColumnAlign::Left}, {u"", 0, ColumnAlign::Left}};
  const TextMeasure measure{sevenPerCharacter, 12, 10};
  EXPECT_EQ(autoSizeWidths(columns, makeTableRows(2), measure), (std::vector<int>{31, 10}));
}

// A font whose digits differ in width: every digit counts as the widest one,
// so the width is never too small.
TEST(AutoSizeWidths, UnequalDigitsGiveAnUpperBound) {
  const auto measure = [](std::u16string_view text) {
    int width = 0;
    for (const char16_t c : text) width += c == u'1' ? 3 : (c == u'7' ? 8 : 5);
    return width;
  };
  const ColumnSpec columns[] = {{u"", 0, ColumnAlign::Left}};
  // Real widths: "1111" 12, "22" 10, "7a" 13. Every digit as a 7 (8 wide):
  // "7777" 32, "77" 16, "7a" 13.
  const TableRows rows = tableOf(1, {{u"1111"}, {u"22"}, {u"7a"}});
  EXPECT_EQ(autoSizeWidths(columns, rows, TextMeasure{measure, 0, 0}), (std::vector<int>{32}));
}

TEST(AutoSizeWidths, TextsDifferingOnlyInDigitsAreMeasuredOnce) {
  std::vector<std::vector<std::u16string>> cells;
  for (int i = 0; i < 10000; ++i) {
    cells.push_back({std::u16string(u"A") + static_cast<char16_t>(u'0' + i % 10) + u",00 zł"});
  }
  cells.push_back({u"-12,00 zł"});
  int calls = 0;
  const TextMeasure measure{[&](std::u16string_view text) {
                              ++calls;
                              return sevenPerCharacter(text);
                            },
                            0, 0};
  const ColumnSpec columns[] = {{u"Kwota", 0, ColumnAlign::Right}};
  EXPECT_EQ(autoSizeWidths(columns, tableOf(1, cells), measure), (std::vector<int>{63}));
  EXPECT_LE(calls, 10 + 1 + 2);  // the digits, the title, two shapes
}

TEST(AutoSizeWidths, WithoutAMeasureTheStartingWidthsStay) {
  const ColumnSpec columns[] = {{u"Rok", 44, ColumnAlign::Left}, {u"Kwota", 90, ColumnAlign::Right}};
  EXPECT_EQ(autoSizeWidths(columns, tableOf(2, {{u"2024", u"1,00 zł"}}), TextMeasure{}),
            (std::vector<int>{44, 90}));
}

TEST(FillerColumnWidth, FillsOnlyTheRoomThatIsLeft) {
  const std::vector<int> widths = {44, 90, 88, 90, 84, 90, 80, 88, 86};  // 740 together
  EXPECT_EQ(fillerColumnWidth(widths, 900), 160);
  EXPECT_EQ(fillerColumnWidth(widths, 741), 1);
  EXPECT_EQ(fillerColumnWidth(widths, 740), std::nullopt);
  EXPECT_EQ(fillerColumnWidth(widths, 300), std::nullopt);
  EXPECT_EQ(fillerColumnWidth({}, 50), 50);
  EXPECT_EQ(fillerColumnWidth({}, 0), std::nullopt);
}

}  // namespace
