#pragma once
// The dialog's keyboard shortcuts decided without a window: which key, in which part, runs which command.
#include <cstdint>
#include <optional>

enum class DialogKeyAction {
  None,  // the key goes on to the focused control and the dialog as usual
  NextTab,
  PreviousTab,
  OpenFile,
  AddFiles,  // to the loaded set, as "Dodaj plik..." does
  ExportTable,
  Reload,
  CopySelectedRows,
  CopyRowsWithTitles,  // for a spreadsheet: the column titles first, amounts as plain numbers
  SelectAllRows,
  OpenGuide,  // the user's guide in Polish
  SaveReport,
  OpenSavedReport,  // Enter while the status line offers the page just saved
};

struct KeyPress {
  unsigned virtualKey = 0;  // a Windows virtual-key code
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// Where the key was pressed.
struct KeyPlace {
  bool inTable = false;
  bool comboDroppedDown = false;  // an open combo box keeps its own keys
  // "Eksport CSV" works (not while a load or an export runs): its keys do
  // what the button does, so nothing when it rests.
  bool exportAvailable = true;
  bool reportAvailable = true;     // "Zapisz raport..." works, as "Eksport CSV" does
  bool reportOfferStands = false;  // see reportOfferStands
};

DialogKeyAction dialogKeyAction(const KeyPress& key, const KeyPlace& place);

// The tab after (or before) `current` among `count` tabs, wrapping round.
int neighbourTab(int current, int count, bool forward);

// What Escape does, from any control: it stops the work that runs, then
// empties a set filter, and only then closes the window.
enum class EscapeAction { CancelLoad, CancelExport, ClearSymbolFilter, Ignore, Close };

// An Escape this soon after a load or an export ended (or was stopped) was
// meant to stop it: it must not close the window instead.
inline constexpr std::uint64_t kEscapeAfterWorkMs = 1500;

struct EscapeState {
  bool loading = false;
  bool exporting = false;
  bool symbolFilterEmpty = true;
  // Since the last load or export ended or was stopped; none when none ran.
  std::optional<std::uint64_t> msSinceWorkEnded;
};

EscapeAction escapeAction(const EscapeState& state);
