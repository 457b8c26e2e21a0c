#pragma once
// Creates the real main dialog from the linked resource, modelessly, and reads its controls back.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/report.h"
#include "support/record_rows.h"
#include "support/table_texts.h"
#include "ui/dialog/main_dialog.h"
#include "ui/tables/row_kind.h"
#include "ui/tables/table_export.h"
#include "ui/tables/table_rows.h"

// The controls are read back for comparison with the builders.

// Common controls and a single-threaded COM apartment, once per test process.
void prepareWindowThread();

// The dialog of resource 1000 on `state`, shown; null when it cannot be created.
HWND openDialog(MainDialog& state);

// Handles every queued message, dialog keys included, as a message loop would.
void pumpMessages(HWND dialog);

// Handles messages until the dialog's load has ended; false when it had not
// after 30 seconds.
bool waitForLoad(HWND dialog, const MainDialog& state);

// Handles messages until the dialog's table export has ended (its result
// handled); false when it had not after 30 seconds.
bool waitForExport(HWND dialog, const MainDialog& state);

// Handles messages until the loaded account's or set's rates worker has ended (its
// answer handled); false when it had not after 60 seconds.
bool waitForRates(HWND dialog, const MainDialog& state);

// loadFile, then waitForLoad: the tables show the file, or the failure.
void loadAndWait(HWND dialog, MainDialog& state, const std::u16string& path);

// A UTF-8 test path as a Windows path with backslashes.
std::u16string windowsPath(const std::string& utf8Path);

// Every cell of every row the list shows, read through the list view.
CellGrid listGrid(HWND list);
CellGrid rowsGrid(const TableRows& rows);

// Kinds stored in the items' lParam (the summary and tax lists).
std::vector<RowKind> itemParamKinds(HWND list);
std::vector<RowKind> rowsKinds(const TableRows& rows);

// Client-area rectangle of a child window, in the dialog's client coordinates.
RECT childRect(HWND dialog, HWND child);

// The report the dialog should show, computed again for the same inputs.
Report expectedReport(const std::u16string& path, double value, std::u16string_view filter,
                      std::int32_t year);

// Writes the test account's workbook (several years, symbols with ';', '"',
// Polish letters and a 700-character name) and returns its UTF-8 path.
std::string writeAccountWorkbook(const std::string& name);

// Sends a notification from `from` to the dialog as the control would.
LRESULT sendNotify(HWND dialog, HWND from, UINT code);

// The visible popup menu (of any thread) once one shows, waiting up to ten
// seconds; null when none does.
HWND waitForPopupMenu();

// From a second thread: reads the popup menu's items with their greyed
// state, then presses `keys` in it to choose one.
struct MenuAnswer {
  std::vector<WPARAM> keys;
  std::vector<std::pair<std::u16string, bool>> items{};  // text, greyed
  bool answered = false;

  std::vector<std::u16string> texts() const;
};

// The thread routine of a MenuAnswer (its address is the parameter).
DWORD WINAPI answerMenu(void* parameter);

// The clipboard's CF_UNICODETEXT, or `missing` when it holds none.
std::u16string clipboardUnicodeText(const std::u16string& missing = u"<none>");
void putClipboardMarker(const std::u16string& marker);
