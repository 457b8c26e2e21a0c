#pragma once
// The dialog's keyboard shortcuts decided without a window: which key, in which part, runs which command.

enum class DialogKeyAction {
  None,  // the key goes on to the focused control and the dialog as usual
  NextTab,
  PreviousTab,
  OpenFile,
  ExportTable,
  Reload,
  CopySelectedRows,
  SelectAllRows,
  ClearSymbolFilter,
  OpenGuide,  // the user's guide in Polish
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
  bool inSymbolField = false;
  bool symbolFilterEmpty = true;
  bool comboDroppedDown = false;  // an open combo box keeps its own keys
  // "Eksport CSV" works (not while a load or an export runs): its keys do
  // what the button does, so nothing when it rests.
  bool exportAvailable = true;
};

DialogKeyAction dialogKeyAction(const KeyPress& key, const KeyPlace& place);

// The tab after (or before) `current` among `count` tabs, wrapping round.
int neighbourTab(int current, int count, bool forward);
