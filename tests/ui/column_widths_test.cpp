// Auto-size widths from the widest text, the last column's fill, and the widths a user sets.
#include "ui/tables/column_widths.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "support/record_rows.h"
#include "ui/tables/table_builders.h"

namespace {

// Cells go in through the same beginRow and appendCell calls for each inner vector, so a row gets
// exactly the cells listed for it. Nothing here compares their number with columns; the caller
// keeps the two equal.
TableRows tableOf(std::size_t columns, const std::vector<std::vector<std::u16string>>& cells) {
  TableRows rows = makeTableRows(columns);
  for (const auto& row : cells) {
    beginRow(rows, RowKind::Plain);
    for (const auto& cell : row) appendCell(rows, cell);
  }
  return rows;
}

// Counts UTF-16 units, so a no-break space or a Polish letter is 7 wide like a digit, and expected
// widths can be worked out from the text length alone.
int sevenPerCharacter(std::u16string_view text) { return static_cast<int>(text.size()) * 7; }

TEST(AutoSizeWidths, WiderOfTitleAndWidestCellWithTheirPaddings) {
  // The second field is the starting width, and it has no say once texts can be measured: "Kwota"
  // starts at 100 and shrinks to 96, the last column starts at 10 and grows to 87.
  const ColumnSpec columns[] = {{u"Kwota", 100, ColumnAlign::Right},
                                {u"Typ", 50, ColumnAlign::Left},
                                {u"", 0, ColumnAlign::Left},
                                {u"Długi tytuł", 10, ColumnAlign::Left}};
  const TableRows rows =
      tableOf(4, {{u"5,00 zł", u"BUY", u"", u"x"}, {u"-1\u00A0234,50 zł", u"SELL", u"", u"yy"}});
  // Cell padding comes before title padding. The two differ so that a mix-up shows: 12 * 7 + 12 =
  // 96 for the longest amount, 11 * 7 + 10 = 87 for the long title.
  const TextMeasure measure{sevenPerCharacter, 12, 10};
  // 12 characters + cell padding; 4 characters + padding; empty cell padding
  // beats the empty title's; the 11-character title beats its cells.
  EXPECT_EQ(autoSizeWidths(columns, rows, measure), (std::vector<int>{96, 40, 12, 87}));
}

// With no rows the cell padding must not count either: "Rok" gives 3 * 7 + 10 = 31, and the
// untitled column gets 10, where an empty cell would have made it 12.
TEST(AutoSizeWidths, EmptyTableFitsTheTitles) {
  const ColumnSpec columns[] = {{u"Rok", 44, ColumnAlign::Left}, {u"", 0, ColumnAlign::Left}};
  const TextMeasure measure{sevenPerCharacter, 12, 10};
  EXPECT_EQ(autoSizeWidths(columns, makeTableRows(2), measure), (std::vector<int>{31, 10}));
}

// A font whose digits differ in width: every digit counts as the widest one,
// so the width is never too small.
TEST(AutoSizeWidths, UnequalDigitsGiveAnUpperBound) {
  // Letters take the 5 of an ordinary digit; just 1 and 7 stand out, so the widest digit is
  // neither the first nor the last one tried from 0 to 9.
  const auto measure = [](std::u16string_view text) {
    int width = 0;
    for (const char16_t c : text) width += c == u'1' ? 3 : (c == u'7' ? 8 : 5);
    return width;
  };
  // An empty title and zero paddings leave the digit substitution as the sole source of the width.
  const ColumnSpec columns[] = {{u"", 0, ColumnAlign::Left}};
  // Real widths: "1111" 12, "22" 10, "7a" 13. Every digit as a 7 (8 wide):
  // "7777" 32, "77" 16, "7a" 13.
  const TableRows rows = tableOf(1, {{u"1111"}, {u"22"}, {u"7a"}});
  // The expected 32 is well above the widest real text, 13. The test pins the bound itself, not a
  // tight fit.
  EXPECT_EQ(autoSizeWidths(columns, rows, TextMeasure{measure, 0, 0}), (std::vector<int>{32}));
}

// Texts that match once their digits are made equal share one measurement. The 10000 generated
// cells have one shape, and the closing "-12,00 zł" is the second.
TEST(AutoSizeWidths, TextsDifferingOnlyInDigitsAreMeasuredOnce) {
  std::vector<std::vector<std::u16string>> cells;
  for (int i = 0; i < 10000; ++i) {
    // The sum of a character and an int is an int, so the cast is needed to append it as a
    // character: i = 13 gives "A3,00 zł".
    cells.push_back({std::u16string(u"A") + static_cast<char16_t>(u'0' + i % 10) + u",00 zł"});
  }
  // The widest text comes last and once, so skipping repeated shapes must not end the search
  // early. It has 9 characters, 63 wide, against 56 for the others.
  cells.push_back({u"-12,00 zł"});
  // Counted through a reference, so calls must outlive the measure that holds the lambda.
  int calls = 0;
  const TextMeasure measure{[&](std::u16string_view text) {
                              ++calls;
                              return sevenPerCharacter(text);
                            },
                            0, 0};
  const ColumnSpec columns[] = {{u"Kwota", 0, ColumnAlign::Right}};
  EXPECT_EQ(autoSizeWidths(columns, tableOf(1, cells), measure), (std::vector<int>{63}));
  // An upper bound, not an exact count: measuring less is fine, while one call per row would give
  // thousands.
  EXPECT_LE(calls, 10 + 1 + 2);  // the digits, the title, two shapes
}

// A default TextMeasure has no function to call. The starting widths then come back as they are,
// with neither the rows nor a padding taken into account.
TEST(AutoSizeWidths, WithoutAMeasureTheStartingWidthsStay) {
  const ColumnSpec columns[] = {{u"Rok", 44, ColumnAlign::Left},
                                {u"Kwota", 90, ColumnAlign::Right}};
  EXPECT_EQ(autoSizeWidths(columns, tableOf(2, {{u"2024", u"1,00 zł"}}), TextMeasure{}),
            (std::vector<int>{44, 90}));
}

// A font whose characters add up, with digits of unequal widths.
int proportional(std::u16string_view text) {
  // The width is a plain sum over the characters, which is what lets a text be compared by its
  // parts. For example "-1,00 zł" is 6 + 4 + 3 + 7 + 7 + 3 + 6 + 9 = 45.
  int width = 0;
  for (const char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      width += c == u'1' ? 4 : 7;
    } else if (c == u'\u00A0' || c == u' ' || c == u'.' || c == u',') {
      // The no-break space is caught here, before the split at 0x80 below, or it would be 9 wide
      // like a Polish letter instead of 3 like the other separators.
      width += 3;
    } else {
      width += c < 0x80 ? 6 : 9;
    }
  }
  return width;
}

// Amounts where rounding adds a digit, signed zeros, non-finite and huge
// values, and dates with odd fields.
Report awkwardReport() {
  // The index arithmetic below takes remainders by 14, the number of values here. Change both
  // together, or entries are left out or read past the end.
  const double amounts[] = {999.995,  1.005, -0.004, -0.0,   0.0,      9.995,  99999.995,
                            -999.994, 1e17,  -1e300, 123.45, -98765.4, 1e-300, -1e-300};
  // Rows 0, 13, 26, 39 and 52 take these, with i % 3 running 0, 1, 2, 0, 1, so NaN and both
  // infinities do occur.
  const double special[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
  Report r;
  for (std::size_t i = 0; i < 60; ++i) {
    const double a = amounts[i % 14];
    // Since 5 and 14 share no factor, the step of 5 still visits the whole list but in another
    // order than a does: row 1 pairs 1.005 with 9.995.
    const double b = i % 13 == 0 ? special[i % 3] : amounts[(i * 5) % 14];
    // Zero, negative and five-digit years break the usual four-digit date shape, so a date column
    // cannot be sized from one typical date.
    const std::int32_t years[] = {2024, 0, 12345, -7, 999};
    const std::int32_t fields[] = {1, 12, 0, -3, 100};
    // Filled by position: three date parts, two texts, four amounts. The month index moves on once
    // per five rows, so 25 rows pair every year with every month value, and -a gives the amounts
    // in the opposite sign too.
    ClosedPosition t{years[i % 5],
                     fields[(i / 5) % 5],
                     fields[(i * 3 + i / 7) % 5],
                     i % 3 ? u"ABC.US" : u"Ąę",
                     i % 2 ? u"BUY" : u"",
                     a,
                     b,
                     -a,
                     b};
    r.trades.push_back(t);
    r.cashOps.push_back({years[(i / 3) % 5], fields[i % 5], fields[(i / 9) % 5], u"Deposit",
                         i % 4 ? u"" : u"W1", b});
    // The index is unsigned, so below row 12 the subtraction wraps and the cast brings it back as
    // a negative count: row 0 gives -3000, row 12 gives 0, row 59 gives 11750.
    SymbolSummary s{
        i % 2 ? u"X" : u"YYYY", static_cast<std::int32_t>(i * 250 - 3000), a, b, -a, b, a, b};
    r.symbols.push_back(s);
  }
  return r;
}

// The report's widths come from a few candidate texts; they must equal the
// widths of the fully formatted table.
TEST(AutoSizeWidths, FromTheReportAsFromEveryFormattedCell) {
  const Report r = awkwardReport();
  // A title padding this negative lets the cells alone decide.
  const TextMeasure measure{proportional, 12, -1000};
  // The left side works from the report's records, the right side from rows that were really
  // formatted. The sort passed to the builder cannot matter, because a widest value does not
  // depend on row order.
  EXPECT_EQ(autoSizeWidths(r, TableId::Symbols, measure),
            autoSizeWidths(tableColumns(TableId::Symbols), buildSymbolRows(r, kInitialSymbolSort),
                           measure));
  EXPECT_EQ(
      autoSizeWidths(r, TableId::Trades, measure),
      autoSizeWidths(tableColumns(TableId::Trades), buildTradeRows(r, kInitialTradeSort), measure));
  EXPECT_EQ(autoSizeWidths(r, TableId::CashFlows, measure),
            autoSizeWidths(tableColumns(TableId::CashFlows), buildCashRows(r, kInitialCashSort),
                           measure));
}

// In the mixed report a long finite amount such as -1e300 can hide a wrong width for NaN or
// infinity. Here the lone record makes the non-finite text decide the amount column.
TEST(AutoSizeWidths, FromTheReportWithOnlyNonFiniteAmounts) {
  const TextMeasure measure{proportional, 12, -1000};
  for (const double amount : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    Report r;
    r.cashOps = {{2024, 1, 1, u"Deposit", u"", amount}};
    EXPECT_EQ(autoSizeWidths(r, TableId::CashFlows, measure),
              autoSizeWidths(tableColumns(TableId::CashFlows), buildCashRows(r, kInitialCashSort),
                             measure))
        << amount;
  }
}

// Four, three, six and five characters at 7 each plus the title padding of 10. The cell padding of
// 12 stays out, as there are no cells.
TEST(AutoSizeWidths, FromTheReportOfAnEmptyReportFitsTheTitles) {
  const TextMeasure measure{sevenPerCharacter, 12, 10};
  // "Data", "Typ", "Symbol", "Kwota" with the title padding.
  EXPECT_EQ(autoSizeWidths(Report{}, TableId::CashFlows, measure),
            (std::vector<int>{38, 31, 52, 45}));
}

TEST(AutoSizeWidths, ABigReportNeedsFewMeasurements) {
  Report r;
  for (int i = 0; i < 20000; ++i) {
    // Dates keep to four-digit years and ordinary months and days, so they share one shape. The
    // first amount runs from -37000 to 36996.3, which brings both signs and several lengths into
    // one column.
    r.trades.push_back({2000 + i % 25, 1 + i % 12, 1 + i % 28, i % 2 ? u"AAA" : u"BBB", u"BUY",
                        (i - 10000) * 3.7, -i * 0.01, i * 0.5, i * 1.25});
  }
  int calls = 0;
  const TextMeasure measure{[&](std::u16string_view text) {
                              ++calls;
                              return proportional(text);
                            },
                            0, 0};
  // The widths are dropped on purpose; this call is made for its count of measurements.
  autoSizeWidths(r, TableId::Trades, measure);
  // That adds up to 29 calls for 140000 cells. The last term allows two texts for each of the four
  // amount columns.
  EXPECT_LE(calls, 10 + 7 + 1 + 2 + 1 + 2 * 4);  // digits, titles, one date, texts, amounts
}

// Gathered once per load from the whole statement, the candidates give the
// widths of the unfiltered table, and no filtered table needs more.
TEST(CandidateWidths, OfTheStatementFitEveryFilteredTable) {
  const Report all = awkwardReport();
  Statement statement;
  statement.closedPositions = all.trades;
  statement.cashOperations = all.cashOps;
  // The title padding is an ordinary one here, so titles compete with cells and may decide a
  // column, unlike in the comparisons that shut them out.
  const TextMeasure measure{proportional, 12, 6};
  for (const TableId table : {TableId::Trades, TableId::CashFlows}) {
    const std::vector<int> widths = candidateWidths(
        tableColumns(table), widestTextCandidates(statement, table), measure);
    EXPECT_EQ(widths, autoSizeWidths(all, table, measure));
    Report part;
    // Taking every seventh record stands for a filter: 9 of the 60 remain.
    for (std::size_t i = 0; i < all.trades.size(); i += 7) part.trades.push_back(all.trades[i]);
    for (std::size_t i = 0; i < all.cashOps.size(); i += 7) part.cashOps.push_back(all.cashOps[i]);
    const std::vector<int> partWidths = autoSizeWidths(part, table, measure);
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the same i.
    ASSERT_EQ(partWidths.size(), widths.size());
    // Less or equal, because the widest text may or may not be among the records kept.
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_LE(partWidths[i], widths[i]) << i;
  }
}

TEST(CandidateWidths, AreFewPerColumnForABigStatement) {
  Statement statement;
  for (int i = 0; i < 20000; ++i) {
    statement.closedPositions.push_back({2000 + i % 25, 1 + i % 12, 1 + i % 28,
                                         i % 2 ? u"AAA" : u"BBB", u"BUY", (i - 10000) * 3.7,
                                         -i * 0.01, i * 0.5, i * 1.25});
  }
  const ColumnCandidates candidates = widestTextCandidates(statement, TableId::Trades);
  // Checked with ASSERT, as candidates[1] is read below.
  ASSERT_EQ(candidates.size(), 7u);
  for (const auto& column : candidates) EXPECT_LE(column.size(), 2u);
  // Row 0 is even and brings "BBB", row 1 brings "AAA". The order is that of the records, not
  // alphabetical.
  EXPECT_EQ(candidates[1], (std::vector<std::u16string>{u"BBB", u"AAA"}));  // as first met
  // The summary, symbol and tax tables change with every filter: no candidates.
  for (const auto& column : widestTextCandidates(statement, TableId::Symbols)) {
    EXPECT_TRUE(column.empty());
  }
}

// The result is the list width less the sum of the columns, and no value at all when that is zero
// or less: 900 - 740 = 160, while an exact fit at 740 gives nullopt rather than a width of 0.
TEST(FillerColumnWidth, FillsOnlyTheRoomThatIsLeft) {
  const std::vector<int> widths = {44, 90, 88, 90, 84, 90, 80, 88, 86};  // 740 together
  EXPECT_EQ(fillerColumnWidth(widths, 900), 160);
  EXPECT_EQ(fillerColumnWidth(widths, 741), 1);
  EXPECT_EQ(fillerColumnWidth(widths, 740), std::nullopt);
  EXPECT_EQ(fillerColumnWidth(widths, 300), std::nullopt);
  EXPECT_EQ(fillerColumnWidth({}, 50), 50);
  EXPECT_EQ(fillerColumnWidth({}, 0), std::nullopt);
}

// The client width passed in already excludes a bar that is shown, so the bar's 17 pixels are
// added when it is about to go (983 + 17) and taken off when it is about to come (1000 - 17).
TEST(FillableListWidth, CountsTheScrollBarThatTheNewRowsBringOrTakeAway) {
  struct Case {
    const char* what;
    bool shown, beyondPage;
    int fillable;
  };
  const Case cases[] = {
      {"the bar stays", true, true, 983},
      {"no bar, none needed", false, false, 1000},
      {"a filter leaves one page: the bar goes", true, false, 1000},
      {"a filter is cleared: the bar comes", false, true, 983},
  };
  for (const Case& c : cases) {
    // Derived from shown so that a case cannot describe a client width that contradicts its own
    // scroll bar.
    const int client = c.shown ? 983 : 1000;
    EXPECT_EQ(fillableListWidth({client, c.shown, c.beyondPage, 17}), c.fillable) << c.what;
  }
}

// The wider of the column's own width and the room the others leave. They take 600, so 1000 leaves
// 400, and 500 leaves less than nothing, where the own width of 80 holds.
TEST(LastColumnWidth, ReachesTheEdgeOrKeepsItsOwnWidth) {
  const std::vector<int> others = {100, 200, 300};
  EXPECT_EQ(lastColumnWidth(others, 80, 1000), 400);  // stretched to the edge
  EXPECT_EQ(lastColumnWidth(others, 450, 1000), 450);  // wider on its own: scrolls
  EXPECT_EQ(lastColumnWidth(others, 80, 500), 80);    // the others fill the list already
  EXPECT_EQ(lastColumnWidth({}, 80, 300), 300);
}

// One UserWidths is carried through the whole test, so each expectation depends on the calls
// before it; reordering them changes the results.
TEST(UserWidths, TakeTheFittedWidthsPlaceUntilForgotten) {
  UserWidths user;
  const std::vector<int> fitted = {60, 70, 80};
  EXPECT_EQ(withUserWidths(fitted, user), fitted);
  // The arguments after the store are the column count, the column's index and its width.
  rememberUserWidth(user, 3, 1, 140);
  rememberUserWidth(user, 3, 7, 50);  // no such column
  EXPECT_EQ(withUserWidths(fitted, user), (std::vector<int>{60, 140, 80}));
  rememberUserWidth(user, 3, 1, 90);  // set again
  // Kept as 0, not as -4, so no negative width can reach the list.
  rememberUserWidth(user, 3, 2, -4);  // dragged past the left edge: hidden
  EXPECT_EQ(withUserWidths(fitted, user), (std::vector<int>{60, 90, 0}));
  // Widths remembered for columns 1 and 2 neither lengthen a one-column result nor get read past
  // its end.
  EXPECT_EQ(withUserWidths({5}, user), (std::vector<int>{5}));  // fewer columns fitted
  user.clear();
  EXPECT_EQ(withUserWidths(fitted, user), fitted);
}

// The title needs its own width plus the padding on both sides, 61 + 2 * 6 = 73, and the column
// takes the larger of that and its current width.
TEST(TitleColumnWidth, WidensOnlyAColumnTooNarrowForItsTitle) {
  EXPECT_EQ(titleColumnWidth(72, 61, 6), 73);  // a pixel short: the title would be cut
  EXPECT_EQ(titleColumnWidth(73, 61, 6), 73);
  EXPECT_EQ(titleColumnWidth(140, 22, 6), 140);  // the cells are wider than the title
  EXPECT_EQ(titleColumnWidth(0, 0, 6), 12);      // the empty title of the filler column
}

// Widths grow by dpi / 96, with a half rounded up. A width of 0, as in the last tax column, stays
// 0 at a higher DPI.
TEST(StartingColumnWidths, ScaleWithTheDpiSoTheSummaryIsNotCutAtHighDpi) {
  struct Case {
    TableId table;
    int dpi;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {TableId::Summary, 96, {210, 130}},
      {TableId::Summary, 144, {315, 195}},
      {TableId::Summary, 192, {420, 260}},
      {TableId::Symbols, 96, {80, 70, 90, 80, 70, 90, 90, 95}},
      {TableId::Symbols, 144, {120, 105, 135, 120, 105, 135, 135, 143}},  // 142.5 rounds up
      {TableId::Trades, 192, {200, 160, 100, 180, 160, 140, 180}},
      {TableId::CashFlows, 144, {135, 225, 120, 150}},
      {TableId::Tax, 192, {88, 180, 176, 180, 168, 180, 160, 176, 172, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startingColumnWidths(c.table, c.dpi), c.widths)
        << static_cast<int>(c.table) << " at " << c.dpi;
  }
}

// Twelve pixels at 96 DPI, scaled in proportion: 12 * 144 / 96 = 18.
TEST(AutoSizePadding, GrowsWithTheDpi) {
  EXPECT_EQ(autoSizePadding(96), 12);
  EXPECT_EQ(autoSizePadding(144), 18);
  EXPECT_EQ(autoSizePadding(192), 24);
}

TEST(AutoSizeWidths, AFontTwiceAsLargeWithTwiceThePaddingGivesTwiceTheWidths) {
  Report r;
  r.symbols.push_back(SymbolSummary{});
  r.symbols.back().symbol = u"PKN.PL";
  r.symbols.back().total = 306000.5;
  const auto at = [&](int dpi) {
    // Whole division, exact for the 96 and 192 used here; 144 would come out as 1 and spoil the
    // comparison.
    const int scale = dpi / 96;
    const TextMeasure measure{
        [scale](std::u16string_view text) { return static_cast<int>(text.size()) * 7 * scale; },
        autoSizePadding(dpi), autoSizePadding(dpi)};
    return autoSizeWidths(r, TableId::Symbols, measure);
  };
  const std::vector<int> at96 = at(96);
  const std::vector<int> at192 = at(192);
  ASSERT_EQ(at96.size(), at192.size());
  // Exact doubling holds because each width is a largest text plus padding and both parts double.
  // A pixel constant left unscaled inside would break it.
  for (std::size_t i = 0; i < at96.size(); ++i) EXPECT_EQ(at192[i], 2 * at96[i]) << i;
}

// The title's width, its padding and the arrow's room are added, then compared with the column: 90
// + 12 + 20 = 122 at 96 DPI, 180 + 24 + 40 = 244 at 192.
TEST(SortedTitleColumnWidth, LeavesRoomForTheArrowBesideTheTitle) {
  EXPECT_EQ(sortedTitleColumnWidth(100, 90, 12, 96), 122);   // the title and the arrow
  EXPECT_EQ(sortedTitleColumnWidth(130, 90, 12, 96), 130);   // the cells are wider
  EXPECT_EQ(sortedTitleColumnWidth(100, 180, 24, 192), 244);  // 40 for the arrow at 192
}

}  // namespace
