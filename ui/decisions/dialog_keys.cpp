// The shortcut table of the dialog.
#include "ui/decisions/dialog_keys.h"

namespace {

// Virtual-key codes, as Windows numbers them.
constexpr unsigned kTab = 0x09;
constexpr unsigned kReturn = 0x0D;
constexpr unsigned kPageUp = 0x21;
constexpr unsigned kPageDown = 0x22;
constexpr unsigned kF1 = 0x70;
constexpr unsigned kF5 = 0x74;

bool isPlain(const KeyPress& key) { return !key.control && !key.shift && !key.alt; }
// Windows reports AltGr as Ctrl+Alt, so letting Alt through here would turn Polish letters typed
// with AltGr, such as ó on the O key, into commands.
bool isControlOnly(const KeyPress& key) { return key.control && !key.shift && !key.alt; }

}  // namespace

DialogKeyAction dialogKeyAction(const KeyPress& key, const KeyPlace& place) {
  if (place.comboDroppedDown) return DialogKeyAction::None;
  // Shift is allowed in this block because it reverses Ctrl+Tab; the Page keys then refuse it one
  // by one.
  if (key.control && !key.alt) {
    if (key.virtualKey == kTab) {
      return key.shift ? DialogKeyAction::PreviousTab : DialogKeyAction::NextTab;
    }
    if (!key.shift && key.virtualKey == kPageDown) return DialogKeyAction::NextTab;
    if (!key.shift && key.virtualKey == kPageUp) return DialogKeyAction::PreviousTab;
  }
  if (isControlOnly(key)) {
    // The virtual-key code of a letter equals its capital ASCII code, so plain character literals
    // match whatever the Caps Lock state.
    switch (key.virtualKey) {
      case 'O': return DialogKeyAction::OpenFile;
      case 'S':
      case 'E': return place.exportAvailable ? DialogKeyAction::ExportTable : DialogKeyAction::None;
      case 'P': return place.reportAvailable ? DialogKeyAction::SaveReport : DialogKeyAction::None;
      // In the edits these keep their usual meaning.
      case 'C': return place.inTable ? DialogKeyAction::CopySelectedRows : DialogKeyAction::None;
      case 'A': return place.inTable ? DialogKeyAction::SelectAllRows : DialogKeyAction::None;
      default: break;
    }
  }
  if (isPlain(key) && key.virtualKey == kF1) return DialogKeyAction::OpenGuide;
  if (isPlain(key) && key.virtualKey == kReturn && place.reportOfferStands) {
    return DialogKeyAction::OpenSavedReport;
  }
  // Ctrl+Shift+C never reaches the switch above, which demands no Shift, so it cannot be mistaken
  // for the plain copy.
  if (key.control && key.shift && !key.alt && key.virtualKey == 'C' && place.inTable) {
    return DialogKeyAction::CopyRowsWithTitles;
  }
  if (key.control && key.shift && !key.alt && key.virtualKey == 'O') return DialogKeyAction::AddFiles;
  if (isPlain(key) && key.virtualKey == kF5) return DialogKeyAction::Reload;
  return DialogKeyAction::None;
}

int neighbourTab(int current, int count, bool forward) {
  if (count <= 0) return 0;
  // With no valid current tab, such as -1, forward starts at the first tab and backward at the
  // last.
  if (current < 0 || current >= count) return forward ? 0 : count - 1;
  // Adding `count` before the subtraction keeps the dividend from going negative: back from tab 0
  // of 4 is (0 + 3) % 4 = 3.
  return forward ? (current + 1) % count : (current + count - 1) % count;
}

EscapeAction escapeAction(const EscapeState& state) {
  if (state.loading) return EscapeAction::CancelLoad;
  if (state.exporting) return EscapeAction::CancelExport;
  if (!state.symbolFilterEmpty) return EscapeAction::ClearSymbolFilter;
  // Tested after the filter, so a set filter is still cleared within this time. 1499 ms is
  // ignored, 1500 ms closes the window.
  if (state.msSinceWorkEnded && *state.msSinceWorkEnded < kEscapeAfterWorkMs) {
    return EscapeAction::Ignore;
  }
  return EscapeAction::Close;
}
