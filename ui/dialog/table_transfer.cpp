// Clipboard copy and CSV export, both read back from the list view so they carry exactly the shown texts.
#include "ui/dialog/table_transfer.h"

#include <commctrl.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "text/replace_file.h"
#include "text/same_file.h"
#include "ui/workers/background_export.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/report_saving.h"
#include "ui/dialog/status_line.h"
#include "ui/decisions/status_text.h"
#include "ui/dialog/shell_file_dialogs.h"
#include "ui/decisions/tab_pages.h"
#include "ui/tables/table_export.h"
#include "ui/tables/table_snapshot.h"
#include "ui/list_views/window_text.h"
#include "ui/decisions/year_list.h"

namespace {

// Gives row numbers from top to bottom, either every row or the selected ones.
std::vector<int> rowsToCopy(HWND list, bool all) {
  std::vector<int> rows;
  const LRESULT count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  if (all) {
    for (int row = 0; row < count; ++row) rows.push_back(row);
    return rows;
  }
  // The search looks after the given row, so it starts at -1 to include row 0. With rows 2 and 5
  // selected it goes -1, 2, 5 and ends at the -1 that means no more.
  for (LRESULT row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
       row >= 0;
       row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)) {
    rows.push_back(static_cast<int>(row));
  }
  return rows;
}

// The memory belongs to the clipboard once SetClipboardData took it.
void putOnClipboard(HWND owner, const std::u16string& text) {
  // Opening fails while another window holds the clipboard; the copy is then dropped and the old
  // contents stay.
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  // CF_UNICODETEXT needs a terminating null, so one more unit is counted: "ab" takes (2 + 1) * 2 =
  // 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  // SetClipboardData requires movable memory, which therefore has to be locked for the copy and
  // unlocked before it is handed over.
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      std::memcpy(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

std::filesystem::path windowsPath(const std::u16string& path) {
  return std::filesystem::path(std::wstring(path.begin(), path.end()));
}

// The workbooks that are loaded, and the ones being loaded, are the user's:
// an export never replaces any of them.
bool isGivenWorkbook(const MainDialog& dialog, const std::filesystem::path& target) {
  for (const std::u16string& given : givenFiles(dialog)) {
    if (!given.empty() && isSameFile(target, windowsPath(given))) return true;
  }
  return false;
}

// What `list` shows, copied for the worker; none for a list that is not the dialog's.
std::optional<TableSnapshot> snapshotOfList(const MainDialog& dialog, HWND list,
                                           std::vector<std::u16string> titles) {
  const std::u16string& currency = dialog.statement.currency;
  const std::optional<TableId> table = tableOfList(dialog, list);
  if (!table) return std::nullopt;
  // Tables that hold their own items are copied from the shown cells kept in their state. The
  // others are built from the report or statement together with the current sort order, so the
  // file has the rows in the order on screen.
  const TableState& state = tableState(dialog, *table);
  switch (*table) {
    case TableId::Summary:
    case TableId::Tax:
    case TableId::DividendCountries:
      return snapshotOfRows(*table, std::move(titles), state.shown);
    case TableId::Symbols:
    case TableId::Trades:
    case TableId::CashFlows:
      return snapshotOfSortedTable(dialog.report, state.rows, currency, std::move(titles),
                                   dialog.accountNames);
    case TableId::OpenPositions:
      return snapshotOfOpenPositions(dialog.statement.openPositions, dialog.openPositions,
                                     currency, std::move(titles), dialog.accountNames);
  }
  // Every table returns inside the switch; this line covers a value outside the enumeration.
  return std::nullopt;
}

}  // namespace

bool turnedDownOverWorkbook(const MainDialog& dialog, const std::u16string& path,
                            std::u16string_view what) {
  // True means the user has been told and the caller must stop. `what` is placed straight after
  // "Nie można zapisać", so it has to be in the genitive: "raportu", "eksportu CSV".
  if (!isGivenWorkbook(dialog, windowsPath(path))) return false;
  const std::u16string text = u"Nie mo\u017cna zapisa\u0107 " + std::u16string(what) +
                              u" w miejscu wczytanego pliku XLSX.\nWybierz inn\u0105 nazw\u0119 pliku.";
  MessageBoxW(dialog.hwnd, asWide(text), L"tavren", MB_ICONERROR);
  return true;
}

// Does the whole export on the calling thread, without a job or status text, from the same kind of
// snapshot that an ExportJob copies.
bool writeTableCsv(const MainDialog& dialog, HWND list, const std::u16string& path) {
  const std::optional<TableSnapshot> snapshot =
      snapshotOfList(dialog, list, listColumnTitles(list));
  if (!snapshot || path.empty()) return false;
  try {
    const std::optional<std::string> bytes = snapshotCsvBytes(*snapshot, nullptr);
    // When no bytes were made, the && stops before the file is touched.
    return bytes && replaceFileContents(windowsPath(path), *bytes);
  } catch (...) {
    return false;
  }
}

// Only the rows are copied, without titles; with `all` false, just the selected ones.
void copyRows(const MainDialog& dialog, HWND list, bool all) {
  const int columns = listColumnCount(list);
  std::u16string text;
  for (int row : rowsToCopy(list, all)) appendClipboardLine(text, listRowCells(list, row, columns));
  if (text.empty()) return;  // nothing selected, or no columns: the clipboard stays
  putOnClipboard(dialog.hwnd, text);
}

void copyRowsWithTitles(const MainDialog& dialog, HWND list) {
  const int columns = listColumnCount(list);
  std::vector<int> rows = rowsToCopy(list, false);
  // With no selection the whole table is taken, unlike copyRows, which then copies nothing.
  if (rows.empty()) rows = rowsToCopy(list, true);
  // This has to be tested on the rows: once the title line is added the text is no longer empty,
  // so a check like the one in copyRows would let titles alone replace the clipboard.
  if (rows.empty() || columns <= 0) return;  // nothing to paste: the clipboard stays
  std::u16string text;
  appendClipboardLine(text, listColumnTitles(list));
  for (int row : rows) appendSpreadsheetLine(text, listRowCells(list, row, columns));
  putOnClipboard(dialog.hwnd, text);
}

HWND exportTable(const MainDialog& dialog) {
  // The current tab decides the table; null stands for a tab without one, such as the chart, and
  // exportCsv turns it into a message.
  const std::optional<TableId> table = exportTableOfTab(dialog.currentTab);
  if (!table) return nullptr;
  return tableList(dialog, *table);
}

void exportCsv(MainDialog& dialog) {
  const HWND hwnd = dialog.hwnd;
  const HWND yearCombo = dialog.yearCombo;
  const HWND list = exportTable(dialog);
  if (list == nullptr) {
    MessageBoxW(hwnd, L"Wykres nie obs\u0142uguje eksportu CSV.\nPrze\u0142\u0105cz na zak\u0142adk\u0119 z tabel\u0105.",
                L"tavren", MB_ICONINFORMATION);
    return;
  }
  const int selected = static_cast<int>(SendMessageW(yearCombo, CB_GETCURSEL, 0, 0));
  const std::int32_t year = yearOfItem(selected, comboItemText(yearCombo, selected));
  const std::optional<TableId> table = exportTableOfTab(dialog.currentTab);
  // The suggested name is made from the table and the chosen year; an empty path afterwards means
  // cancelled, and a running export has not been touched yet.
  const std::u16string path =
      askSavePath(hwnd, kCsvFileType, table ? suggestedExportName(*table, year) : std::u16string());
  if (path.empty()) return;
  if (turnedDownOverWorkbook(dialog, path, u"eksportu CSV")) return;
  (void)startTableExport(dialog, list, path);
}

bool isExporting(const MainDialog& dialog) { return dialog.pendingExport != nullptr; }

void updateExportButton(const MainDialog& dialog) {
  const HWND button = GetDlgItem(dialog.hwnd, kExportButtonId);
  const bool enabled = !isLoading(dialog) && !isExporting(dialog);
  // The focus goes to the tab's table before the button is disabled, because a disabled control
  // would swallow the keyboard.
  if (!enabled && GetFocus() == button) SetFocus(exportTable(dialog));
  EnableWindow(button, enabled ? TRUE : FALSE);
  // The report button depends on the same two conditions, so it is updated here and callers need
  // only this one call.
  updateReportButton(dialog);
}

bool startTableExport(MainDialog& dialog, HWND list, const std::u16string& path) {
  // Refused before cancelExport, so a bad list or an empty path does not stop an export already
  // under way.
  if (!isTableList(dialog, list) || path.empty()) return false;
  // One export is pending at a time. The earlier one is ended first, which also waits until its
  // copying no longer reads the dialog.
  cancelExport(dialog);
  auto job = std::make_shared<ExportJob>();
  job->run.post = dialog.posts;
  // Each export gets the next number, by which onExportProgress tells its messages from those of
  // an earlier run.
  job->run.ticket = ++dialog.exportTickets;
  job->path = path;
  // The titles here: the header belongs to this thread.
  job->copyTable = [&dialog, list, titles = listColumnTitles(list)] {
    // This reads the dialog by reference, so the report, the statement and the sort orders must
    // stay unchanged until the copy is made; waitForExportCopy is there for that. A list that is
    // not the dialog's gives an empty snapshot.
    return snapshotOfList(dialog, list, titles).value_or(TableSnapshot{});
  };
  // Set before the button update, which reads it through isExporting, and before the start, so
  // that the worker's first message already finds its job.
  dialog.pendingExport = job;
  // A running load owns the status line, so the export writes there only when none runs.
  if (!isLoading(dialog)) setStatusText(dialog, exportingStatusText(0));
  updateExportButton(dialog);
  startExport(job);
  return true;
}

void waitForExportCopy(const MainDialog& dialog) {
  // Blocks only until the snapshot is taken, not until the file is written. Call it before
  // changing any data the snapshot reads.
  if (dialog.pendingExport != nullptr) waitUntilCopied(*dialog.pendingExport);
}

// The worker may still run; it writes nothing more and frees what it made.
void cancelExport(MainDialog& dialog) {
  if (dialog.pendingExport == nullptr) return;
  // The flag is raised before the wait. The wait is still needed, as a copy in progress reads the
  // dialog that the caller may be about to change.
  dialog.pendingExport->run.cancelled = true;
  waitForExportCopy(dialog);
  // Dropped before the updates below, since isExporting would otherwise keep the buttons disabled.
  dialog.pendingExport.reset();
  noteWorkEnded(dialog);
  updateExportButton(dialog);
  if (!isLoading(dialog)) updateStatus(dialog);
}

void onExportProgress(MainDialog& dialog, int percent, std::uint32_t ticket) {
  // Messages already posted by a cancelled run can still arrive; their ticket differs from the
  // pending one, for example 3 against 4, and they are ignored.
  if (dialog.pendingExport == nullptr || dialog.pendingExport->run.ticket != ticket) return;
  if (!isLoading(dialog)) setStatusText(dialog, exportingStatusText(percent));
}

void onExportDone(MainDialog& dialog, std::unique_ptr<ExportResult> result) {
  if (result == nullptr || result->job != dialog.pendingExport) return;  // dropped: freed here
  // Copied before the reset below empties the pointer it is read through.
  const std::u16string path = dialog.pendingExport->path;
  dialog.pendingExport.reset();
  noteWorkEnded(dialog);
  updateExportButton(dialog);
  // Said until the next action writes the status line again.
  if (!isLoading(dialog)) {
    if (result->written) {
      setStatusText(dialog, exportedStatusText(result->rows, path));
    } else {
      // A failed write puts the report's usual status back in place of the progress text; the
      // failure itself is told in the box below.
      updateStatus(dialog);
    }
  }
  if (!result->written) {
    // The box comes last because it runs its own message loop: messages handled while it is open
    // find the export already ended and the buttons updated. It appears even during a load, when
    // the status line is left alone.
    MessageBoxW(dialog.hwnd, L"Nie mo\u017cna zapisa\u0107 pliku CSV.", L"tavren", MB_ICONERROR);
  }
}
