// Builds the note on skipped rows once, for the console and the window alike.
#include "statement/unreadable_rows_text.h"

#include "text/decimal_text.h"

namespace {

constexpr std::size_t kShownNameLength = 40;

// The sheet's name as the note quotes it.
std::u16string shownSheetName(std::u16string_view name) {
  std::u16string shown(name.substr(0, kShownNameLength));
  for (char16_t& c : shown) {
    if (c < 0x20 || c == 0x7F) c = u' ';
  }
  if (name.size() > kShownNameLength) shown += u'\u2026';
  return shown;
}

// 1 wiersz; 2–4, 22–24, … wiersze; every other count wierszy.
bool takesFewForm(std::size_t count) {
  const std::size_t ones = count % 10;
  const std::size_t tens = count % 100 / 10;
  return ones >= 2 && ones <= 4 && tens != 1;
}

}  // namespace

std::u16string unreadableRowsNote(const UnreadableRows& rows) {
  std::u16string note = u"Uwaga: ";
  appendDecimal(note, static_cast<std::int64_t>(rows.count));
  const bool one = rows.count == 1;
  const bool few = !one && takesFewForm(rows.count);
  note += one ? u" wiersz" : few ? u" wiersze" : u" wierszy";
  note += u" arkusza \"";
  note += shownSheetName(rows.sheet);
  // "wierszy" takes the verb in the singular: "5 wierszy ma", "3 wiersze mają".
  note += few ? u"\" maj\u0105" : u"\" ma";
  note += u" nieczyteln\u0105 dat\u0119 lub kwot\u0119 (";
  note += one ? u"wiersz " : u"pierwszy: wiersz ";
  appendDecimal(note, static_cast<std::int64_t>(rows.firstRow));
  note += one ? u"); pomini\u0119to go." : u"); pomini\u0119to je.";
  return note;
}

std::u16string unreadableRowsNotes(const Statement& statement, std::u16string_view separator) {
  std::u16string notes;
  for (const UnreadableRows& rows : statement.unreadableRows) {
    if (rows.count == 0) continue;
    if (!notes.empty()) notes += separator;
    notes += unreadableRowsNote(rows);
  }
  return notes;
}
