// The window-free parts of loading: a load's status texts and the in-place update of summary and tax tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/decisions/status_text.h"
#include "ui/tables/table_rows.h"

namespace {

// Shares outside 0 to 100 are clamped, so -3 shows 0 % and 250 shows 100 %.
TEST(LoadStatus, ShowsTheShareDone) {
  EXPECT_EQ(loadingStatusText(0), u"Wczytywanie\u2026 0 %");
  EXPECT_EQ(loadingStatusText(45), u"Wczytywanie\u2026 45 %");
  EXPECT_EQ(loadingStatusText(100), u"Wczytywanie\u2026 100 %");
  EXPECT_EQ(loadingStatusText(-3), u"Wczytywanie\u2026 0 %");
  EXPECT_EQ(loadingStatusText(250), u"Wczytywanie\u2026 100 %");
}

TEST(ExportStatus, ShowsTheShareWritten) {
  EXPECT_EQ(exportingStatusText(0), u"Eksport CSV\u2026 0 %");
  EXPECT_EQ(exportingStatusText(62), u"Eksport CSV\u2026 62 %");
  // The export's text clamps in the same way: 101 shows 100 %.
  EXPECT_EQ(exportingStatusText(101), u"Eksport CSV\u2026 100 %");
}

// Polish has three forms: "wiersz" for exactly 1, "wiersze" for numbers ending in 2 to 4, and
// "wierszy" for the rest. Those ending in 12 to 14 belong to the rest, so 22 and 1004 take
// "wiersze" but 12, 14 and 112 take "wierszy".
TEST(ExportStatus, ADoneExportCountsItsRowsInPolishAndNamesItsFile) {
  const struct {
    std::size_t rows;
    std::u16string shown;
  } cases[] = {
      {260, u"Zapisano 260 wierszy: transakcje.csv"}, {1, u"Zapisano 1 wiersz: transakcje.csv"},
      {2, u"Zapisano 2 wiersze: transakcje.csv"},     {4, u"Zapisano 4 wiersze: transakcje.csv"},
      {5, u"Zapisano 5 wierszy: transakcje.csv"},     {0, u"Zapisano 0 wierszy: transakcje.csv"},
      {12, u"Zapisano 12 wierszy: transakcje.csv"},   {14, u"Zapisano 14 wierszy: transakcje.csv"},
      {22, u"Zapisano 22 wiersze: transakcje.csv"},   {112, u"Zapisano 112 wierszy: transakcje.csv"},
      {1004, u"Zapisano 1004 wiersze: transakcje.csv"},
  };
  for (const auto& c : cases) {
    // Only the part after the last separator of the path may appear in the text.
    EXPECT_EQ(exportedStatusText(c.rows, u"C:\\Users\\ala\\transakcje.csv"), c.shown) << c.rows;
  }
}

// The separator stands only between two notes that both have text, so a single note carries no
// stray bar.
TEST(LoadStatus, NotesOfTheSetAndOfTheValueAreJoinedWhenBothSaySomething) {
  EXPECT_EQ(joinedStatusNotes(u"Uwaga: a", u"b"), u"Uwaga: a   |   b");
  EXPECT_EQ(joinedStatusNotes(u"Uwaga: a", u""), u"Uwaga: a");
  EXPECT_EQ(joinedStatusNotes(u"", u"b"), u"b");
  EXPECT_EQ(joinedStatusNotes(u"", u""), u"");
}

TEST(LoadStatus, AFailedLoadNamesItsFile) {
  const std::u16string error = u"Nie mo\u017cna otworzy\u0107 pliku XLSX.";
  const struct {
    std::u16string path;
    std::u16string shown;
  } cases[] = {
      {u"C:\\Users\\Anna\\Dokumenty\\wyci\u0105g.csv", u" (wyci\u0105g.csv)"},
      {u"Z:/tmp/a b/konto.xlsx", u" (konto.xlsx)"},
      {u"D:plik.xlsx", u" (plik.xlsx)"},
      {u"plik.xlsx", u" (plik.xlsx)"},
      {u"C:\\folder\\", u" ()"},
  };
  // The name starts after the last backslash, slash or colon. The colon matters for "D:plik.xlsx",
  // which has no other separator; a path that ends in a separator leaves the brackets empty.
  for (const auto& c : cases) EXPECT_EQ(failedLoadStatusText(error, c.path), error + c.shown);
}

// Builds a table of two columns. Each row must be begun before its cells are appended and needs
// exactly two of them, as the cells carry no row number of their own.
TableRows rowsOf(const std::vector<std::pair<RowKind, std::vector<std::u16string>>>& rows) {
  TableRows table = makeTableRows(2);
  for (const auto& [kind, cells] : rows) {
    beginRow(table, kind);
    for (const auto& cell : cells) appendCell(table, cell);
  }
  return table;
}

TEST(RowsUpdate, WritesOnlyWhatDiffers) {
  const TableRows shown = rowsOf({{RowKind::Emphasis, {u"Daty", u""}},
                                  {RowKind::Gain, {u"Wynik", u"1,00 z\u0142"}},
                                  {RowKind::Plain, {u"2023", u"0,00 z\u0142"}}});
  const TableRows wanted = rowsOf({{RowKind::Emphasis, {u"Daty", u""}},
                                   {RowKind::Loss, {u"Wynik", u"-1,00 z\u0142"}},
                                   {RowKind::Plain, {u"2023", u"0,00 z\u0142"}},
                                   {RowKind::Plain, {u"2024", u"0,00 z\u0142"}}});
  const RowsUpdate update = planRowsUpdate(shown, wanted);
  // The smaller of 3 and 4 rows. The added fourth row is not listed among the changed cells or
  // kinds, which cover the kept rows only.
  EXPECT_EQ(update.keptRows, 3u);
  // Row 1 keeps its label "Wynik", so only the amount beside it is written again.
  EXPECT_EQ(update.changedCells, (std::vector<CellPlace>{{1, 1}}));
  // The kind is compared apart from the texts: row 1 goes from Gain to Loss.
  EXPECT_EQ(update.changedKinds, (std::vector<std::size_t>{1}));
  // Both tables are passed along because the update alone does not show whether rows are to be
  // added or removed: 3 kept rows fit either.
  EXPECT_FALSE(changesNothing(update, shown, wanted));

  const RowsUpdate fewer = planRowsUpdate(wanted, shown);
  EXPECT_EQ(fewer.keptRows, 3u);  // the fourth row goes
  EXPECT_FALSE(changesNothing(fewer, wanted, shown));
  EXPECT_TRUE(changesNothing(planRowsUpdate(shown, shown), shown, shown));
}

TEST(RowsUpdate, TablesOfOtherColumnsShareNoRow) {
  TableRows three = makeTableRows(3);
  beginRow(three, RowKind::Plain);
  for (int i = 0; i < 3; ++i) appendCell(three, u"x");
  const TableRows two = rowsOf({{RowKind::Plain, {u"x", u"x"}}});
  // A different number of columns keeps no row, even though the texts are equal. The list of
  // changed cells stays empty then, so an empty list does not mean that nothing changes.
  EXPECT_EQ(planRowsUpdate(three, two).keptRows, 0u);
  EXPECT_TRUE(planRowsUpdate(three, two).changedCells.empty());
  // Two tables without columns or rows count as equal.
  EXPECT_TRUE(changesNothing(planRowsUpdate(TableRows{}, TableRows{}), TableRows{}, TableRows{}));
}

}  // namespace
