// The shortcut table: which key press runs which command where, and tabs wrapping round.
#include "ui/decisions/dialog_keys.h"
#include "ui/decisions/table_menu.h"

#include <gtest/gtest.h>

namespace {

using A = DialogKeyAction;

// Win32 virtual-key codes. Letters need no constant, because the virtual-key code of a letter
// equals its upper-case character, so 'O' or 'C' is passed directly.
constexpr unsigned kTab = 0x09, kEscape = 0x1b, kPageUp = 0x21, kPageDown = 0x22, kF1 = 0x70,
                   kF5 = 0x74;

// The initialisers fill the key press in the order key, Ctrl, Shift, Alt. A row that needs Alt is
// written out in full.
KeyPress ctrl(unsigned key) { return {key, true, false, false}; }
KeyPress ctrlShift(unsigned key) { return {key, true, true, false}; }
KeyPress plain(unsigned key) { return {key, false, false, false}; }

TEST(DialogKeys, EachShortcutRunsItsCommandWhereItApplies) {
  // The first flag stands for focus in a table, the second for a dropped-down combo box. Places
  // that give only two flags leave the third at its default, which lets Ctrl+S export;
  // exportResting sets it to false, and then both export keys give None while Ctrl+C still copies.
  const KeyPlace anywhere{};
  const KeyPlace table{true, false};
  const KeyPlace edit{false, false};
  const KeyPlace droppedCombo{false, true};
  const KeyPlace exportResting{true, false, false};  // a load or an export runs
  struct Case {
    KeyPress key;
    KeyPlace place;
    A action;
  };
  const Case cases[] = {
      {ctrl(kTab), anywhere, A::NextTab},
      {ctrlShift(kTab), anywhere, A::PreviousTab},
      {ctrl(kPageDown), table, A::NextTab},
      {ctrl(kPageUp), edit, A::PreviousTab},
      {plain(kTab), anywhere, A::None},  // the dialog's own focus move
      {plain(kPageDown), table, A::None},  // the list's own scrolling
      {ctrl(kTab), droppedCombo, A::None},
      {ctrl('O'), anywhere, A::OpenFile},
      {ctrlShift('O'), anywhere, A::AddFiles},
      {ctrlShift('O'), table, A::AddFiles},
      {KeyPress{'O', true, true, true}, anywhere, A::None},
      {ctrl('S'), table, A::ExportTable},
      {ctrl('E'), anywhere, A::ExportTable},
      {ctrlShift('S'), anywhere, A::None},
      {ctrl('S'), exportResting, A::None},
      {ctrl('E'), exportResting, A::None},
      {ctrl('C'), exportResting, A::CopySelectedRows},
      {KeyPress{'O', true, false, true}, anywhere, A::None},  // Ctrl+Alt is AltGr on Polish keyboards
      {plain(kF5), anywhere, A::Reload},
      {ctrl(kF5), anywhere, A::None},
      {plain(kF1), anywhere, A::OpenGuide},
      {plain(kF1), table, A::OpenGuide},
      {ctrl(kF1), anywhere, A::None},
      {ctrl('C'), table, A::CopySelectedRows},
      {ctrlShift('C'), table, A::CopyRowsWithTitles},
      {ctrlShift('C'), edit, A::None},  // the edit keeps its own keys
      {ctrl('A'), table, A::SelectAllRows},
      {ctrl('C'), edit, A::None},  // the edit copies its own text
      {ctrl('A'), anywhere, A::None},
      {plain('C'), table, A::None},
      {plain(kEscape), edit, A::None},  // the dialog's cancel, in its own order
      {plain(kEscape), table, A::None},
      {plain(kEscape), droppedCombo, A::None},  // closes the drop-down only
      {plain('O'), anywhere, A::None},
  };
  // The expected action is compared for the exact set of modifiers: an extra Ctrl on F5 or F1, or
  // an extra Alt on Ctrl+Shift+O, has to give None.
  for (const Case& c : cases) {
    EXPECT_EQ(dialogKeyAction(c.key, c.place), c.action)
        << "key " << c.key.virtualKey << " ctrl " << c.key.control << " shift " << c.key.shift
        << " alt " << c.key.alt;
  }
}

// The state lists load running, export running, filter empty and the milliseconds since work
// ended, where nullopt means that no work has ended yet. The third flag is true when there is no
// filter, so false leads to ClearSymbolFilter.
TEST(DialogKeys, EscapeStopsTheWorkThenClearsTheFilterAndOnlyThenCloses) {
  using E = EscapeAction;
  // The last millisecond in which Escape is still ignored. At exactly kEscapeAfterWorkMs it closes
  // again, so the two constants pin both sides of the limit.
  const std::uint64_t justEnded = kEscapeAfterWorkMs - 1;
  const std::uint64_t longAgo = kEscapeAfterWorkMs;
  struct Case {
    const char* name;
    EscapeState state;
    E action;
  };
  // The first row sets both work flags, which fixes that a load is cancelled before an export. The
  // row with a filter and justEnded shows that the waiting time holds back closing only, not the
  // clearing of the filter.
  const Case cases[] = {
      {"a load runs", {true, true, false, std::nullopt}, E::CancelLoad},
      {"an export runs", {false, true, false, longAgo}, E::CancelExport},
      {"a filter is set", {false, false, false, std::nullopt}, E::ClearSymbolFilter},
      {"a filter just after a load", {false, false, false, justEnded}, E::ClearSymbolFilter},
      {"just after a load ended", {false, false, true, justEnded}, E::Ignore},
      {"just after it was stopped", {false, false, true, 0}, E::Ignore},
      {"well after a load", {false, false, true, longAgo}, E::Close},
      {"no load ever", {false, false, true, std::nullopt}, E::Close},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeAction(c.state), c.action) << c.name;
}

TEST(DialogKeys, TabsWrapRoundInBothDirections) {
  // The arguments are the current tab, the number of tabs and the direction. Forward from 5 of 6
  // gives 6, which wraps to 0.
  EXPECT_EQ(neighbourTab(0, 6, true), 1);
  EXPECT_EQ(neighbourTab(5, 6, true), 0);
  EXPECT_EQ(neighbourTab(0, 6, false), 5);
  EXPECT_EQ(neighbourTab(3, 6, false), 2);
  EXPECT_EQ(neighbourTab(-1, 6, true), 0);  // no tab selected
  // Backward from no selection gives the last tab. Plain modulo arithmetic would give (-1 - 1 + 6)
  // % 6 = 4, so an index out of range needs its own handling.
  EXPECT_EQ(neighbourTab(-1, 6, false), 5);
  // An index past the end restarts at the first tab; (9 + 1) % 6 would have given 4.
  EXPECT_EQ(neighbourTab(9, 6, true), 0);
  // With no tabs the result is 0, and the count must not be used as a divisor.
  EXPECT_EQ(neighbourTab(0, 0, true), 0);
}

}  // namespace

namespace {

// The copy's hint names the key that copies on that table: on "Symbole" a
// double-click drills down instead.
TEST(TableMenu, TheHintNamesWhatCopiesOnThatTable) {
  for (const TableId table : {TableId::Summary, TableId::Symbols, TableId::Trades,
                              TableId::CashFlows, TableId::Tax, TableId::OpenPositions}) {
    const std::vector<TableMenuItem> items = tableMenuItems(table);
    // Stops the test here on a wrong count, since the lines below index the items directly.
    ASSERT_EQ(items.size(), 3u);
    // The tab character splits a Win32 menu text into the label and the right-aligned hint.
    EXPECT_EQ(items[0].text, table == TableId::Symbols ? u"Kopiuj zaznaczone\tCtrl+C"
                                                       : u"Kopiuj zaznaczone\tDbl-click");
    EXPECT_EQ(items[0].command, TableMenuCommand::CopySelected);
    EXPECT_EQ(items[1].text, u"Kopiuj wszystkie");
    EXPECT_EQ(items[2].text, u"Kopiuj z nagłówkami\tCtrl+Shift+C");
    // The key it names does what the item does.
    KeyPlace inTable;
    inTable.inTable = true;
    // Ties the menu's hint to the shortcut table: changing the key in only one of the two places
    // fails here.
    EXPECT_EQ(dialogKeyAction(KeyPress{'C', true, true, false}, inTable),
              DialogKeyAction::CopyRowsWithTitles);
  }
}

}  // namespace
