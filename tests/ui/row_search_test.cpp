// Keyboard search in the owner-data tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/tables/sorted_table.h"

namespace {

Report symbolsReport() {
  Report report;
  for (const char16_t* symbol :
       {u"KO.US", u"kgh.pl", u"AAPL.US", u"KO", u"\u017bYWIEC.PL", u"\u0141\u00d3D\u0179"}) {
    SymbolSummary s;
    s.symbol = symbol;
    report.symbols.push_back(s);
  }
  return report;
}

TEST(RowSearch, FindsTheFirstCellByItsStartFromTheGivenRow) {
  const Report report = symbolsReport();
  // Shown A to Z: AAPL.US, KO, KO.US, kgh.pl, ŁÓDŹ, ŻYWIEC.PL.
  const SortedTable rows = sortTable(report, TableId::Symbols, SortState{0, true});
  const struct {
    std::u16string text;
    std::size_t start;
    bool whole;
    bool wrap;
    std::optional<std::size_t> found;
  } cases[] = {
      {u"k", 0, false, true, 1},  // ASCII case ignored
      {u"K", 2, false, true, 2},  // from the start row on
      {u"kg", 0, false, true, 3},
      {u"a", 1, false, true, 0},              // wraps to the top
      {u"a", 1, false, false, std::nullopt},  // unless told not to
      {u"ko", 0, true, true, 1},              // whole text: only the equal cell
      {u"\u017cy", 0, false, true, 5},        // Polish letters without case too
      {u"\u017bY", 0, false, true, 5},
      {u"\u0142\u00f3d\u017a", 0, true, true, 4},
      {u"\u0142od", 0, false, true, std::nullopt},  // a letter with a mark is another letter
      {u"\u017a", 0, false, true, std::nullopt},
      {u"", 0, false, true, std::nullopt},
      {u"x", 0, false, true, std::nullopt},
      {u"k", 99, false, true, 1},  // a start past the end begins at the top
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findRowByText(report, rows, c.text, c.start, c.whole, c.wrap), c.found)
        << c.text.size() << " from " << c.start;
  }
}

TEST(RowSearch, AnEmptyTableFindsNothing) {
  const Report report;
  const SortedTable rows = sortTable(report, TableId::Trades, SortState{0, false});
  EXPECT_EQ(findRowByText(report, rows, u"2", 0, false, true), std::nullopt);
}

}  // namespace
