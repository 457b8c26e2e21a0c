// The note on the data rows that could not be read: Polish number agreement, the sheet and the
// first row.
#include <gtest/gtest.h>

#include <string>

#include "statement/unreadable_rows_text.h"
#include "text/unicode.h"

namespace {

// Checks the Polish note on rows left out of an import, first for one sheet and then for a whole
// statement. The grammar follows the count: numbers ending in 2, 3 or 4 take "wiersze" and "mają",
// except those ending in 12 to 14, and the others take "wierszy" and "ma". So 22 goes with 2, but
// 112 goes with 5, and 21 does not go with 1.
TEST(UnreadableRowsNote, AgreesWithTheCount) {
  const struct {
    std::size_t count;
    std::u16string rows;  // the noun and the verb as the count takes them
  } cases[] = {
      {2, u"2 wiersze arkusza \"S\" mają"},   {3, u"3 wiersze arkusza \"S\" mają"},
      {4, u"4 wiersze arkusza \"S\" mają"},   {5, u"5 wierszy arkusza \"S\" ma"},
      {11, u"11 wierszy arkusza \"S\" ma"},   {12, u"12 wierszy arkusza \"S\" ma"},
      {14, u"14 wierszy arkusza \"S\" ma"},   {21, u"21 wierszy arkusza \"S\" ma"},
      {22, u"22 wiersze arkusza \"S\" mają"}, {24, u"24 wiersze arkusza \"S\" mają"},
      {25, u"25 wierszy arkusza \"S\" ma"},   {100, u"100 wierszy arkusza \"S\" ma"},
      {112, u"112 wierszy arkusza \"S\" ma"}, {1003, u"1003 wiersze arkusza \"S\" mają"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        unreadableRowsNote({u"S", c.count, 14}),
        u"Uwaga: " + c.rows + u" nieczytelną datę lub kwotę (pierwszy: wiersz 14); pominięto je.")
        << c.count;
  }
  // A single row has its own wording: "wiersz", no "pierwszy" before the row number, and "go" in
  // place of "je".
  EXPECT_EQ(unreadableRowsNote({u"CASH OPERATION HISTORY", 1, 7}),
            u"Uwaga: 1 wiersz arkusza \"CASH OPERATION HISTORY\" ma nieczytelną datę lub kwotę "
            u"(wiersz 7); "
            u"pominięto go.");
}

TEST(UnreadableRowsNote, KeepsTheSheetNameShortAndOnOneLine) {
  // The line break and the tab each become a space. "OPEN POSITION " is then 14 characters, and 26
  // of the 60 letters fit before the ellipsis, so the name is cut at 40.
  const std::u16string note =
      unreadableRowsNote({u"OPEN\nPOSITION\t" + std::u16string(60, u'x'), 2, 9});
  EXPECT_EQ(note.find(u'\n'), std::u16string::npos);
  EXPECT_EQ(note.find(u'\t'), std::u16string::npos);
  EXPECT_NE(note.find(u"\"OPEN POSITION " + std::u16string(26, u'x') + u"…\""),
            std::u16string::npos)
      << wideToUtf8(note);
}

TEST(UnreadableRowsNotes, OnePerSheetInTheStatementsOrder) {
  Statement statement;
  // A statement with no unreadable rows gives an empty text, with no separator in it.
  EXPECT_EQ(unreadableRowsNotes(statement, u"\n"), u"");
  statement.unreadableRows = {{u"CLOSED POSITION HISTORY", 3, 14},
                              {u"CASH OPERATION HISTORY", 1, 5}};
  // The separator stands between the notes and not after the last one.
  EXPECT_EQ(unreadableRowsNotes(statement, u"\n"),
            unreadableRowsNote(statement.unreadableRows[0]) + u"\n" +
                unreadableRowsNote(statement.unreadableRows[1]));
  const std::u16string notes = unreadableRowsNotes(statement, u"\n");
  EXPECT_EQ(notes.substr(0, notes.find(u'\n')),
            u"Uwaga: 3 wiersze arkusza \"CLOSED POSITION HISTORY\" mają nieczytelną datę lub kwotę "
            u"(pierwszy: "
            u"wiersz 14); pominięto je.");
}

}  // namespace
