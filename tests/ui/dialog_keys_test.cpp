// The shortcut table: which key press runs which command where, and tabs wrapping round.
#include "ui/decisions/dialog_keys.h"

#include <gtest/gtest.h>

namespace {

using A = DialogKeyAction;

constexpr unsigned kTab = 0x09, kEscape = 0x1b, kPageUp = 0x21, kPageDown = 0x22, kF1 = 0x70,
                   kF5 = 0x74;

KeyPress ctrl(unsigned key) { return {key, true, false, false}; }
KeyPress ctrlShift(unsigned key) { return {key, true, true, false}; }
KeyPress plain(unsigned key) { return {key, false, false, false}; }

TEST(DialogKeys, EachShortcutRunsItsCommandWhereItApplies) {
  const KeyPlace anywhere{};
  const KeyPlace table{true, false, true, false};
  const KeyPlace filterWithText{false, true, false, false};
  const KeyPlace emptyFilter{false, true, true, false};
  const KeyPlace droppedCombo{false, false, true, true};
  const KeyPlace exportResting{true, false, true, false, false};  // a load or an export runs
  struct Case {
    KeyPress key;
    KeyPlace place;
    A action;
  };
  const Case cases[] = {
      {ctrl(kTab), anywhere, A::NextTab},
      {ctrlShift(kTab), anywhere, A::PreviousTab},
      {ctrl(kPageDown), table, A::NextTab},
      {ctrl(kPageUp), filterWithText, A::PreviousTab},
      {plain(kTab), anywhere, A::None},  // the dialog's own focus move
      {plain(kPageDown), table, A::None},  // the list's own scrolling
      {ctrl(kTab), droppedCombo, A::None},
      {ctrl('O'), anywhere, A::OpenFile},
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
      {ctrl('A'), table, A::SelectAllRows},
      {ctrl('C'), filterWithText, A::None},  // the edit copies its own text
      {ctrl('A'), anywhere, A::None},
      {plain('C'), table, A::None},
      {plain(kEscape), filterWithText, A::ClearSymbolFilter},
      {plain(kEscape), emptyFilter, A::None},  // now Escape closes the window
      {plain(kEscape), table, A::None},
      {plain(kEscape), droppedCombo, A::None},  // closes the drop-down only
      {plain('O'), anywhere, A::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogKeyAction(c.key, c.place), c.action)
        << "key " << c.key.virtualKey << " ctrl " << c.key.control << " shift " << c.key.shift
        << " alt " << c.key.alt;
  }
}

TEST(DialogKeys, TabsWrapRoundInBothDirections) {
  EXPECT_EQ(neighbourTab(0, 6, true), 1);
  EXPECT_EQ(neighbourTab(5, 6, true), 0);
  EXPECT_EQ(neighbourTab(0, 6, false), 5);
  EXPECT_EQ(neighbourTab(3, 6, false), 2);
  EXPECT_EQ(neighbourTab(-1, 6, true), 0);  // no tab selected
  EXPECT_EQ(neighbourTab(-1, 6, false), 5);
  EXPECT_EQ(neighbourTab(9, 6, true), 0);
  EXPECT_EQ(neighbourTab(0, 0, true), 0);
}

}  // namespace
