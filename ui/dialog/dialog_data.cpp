// Loading a file and recomputing the report from the dialog's three inputs.
#include "ui/dialog/dialog_data.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/report.h"
#include "cpi/cpi_update.h"
#include "statement/read_fault_text.h"
#include "text/window_post.h"
#include "ui/workers/background_export.h"
#include "ui/workers/background_load.h"
#include "ui/workers/background_rates.h"
#include "ui/dialog/account_columns.h"
#include "ui/dialog/chart_page.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/file_set_field.h"
#include "ui/dialog/portfolio_rates.h"
#include "ui/decisions/dialog_settings.h"
#include "ui/decisions/file_set.h"
#include "ui/decisions/portfolio_value.h"
#include "ui/dialog/status_line.h"
#include "ui/decisions/status_text.h"
#include "ui/dialog/table_transfer.h"
#include "ui/dialog/table_views.h"
#include "ui/dialog/tax_rates.h"
#include "ui/list_views/window_text.h"
#include "ui/decisions/year_list.h"

namespace {

// A timer of the dialog: a deferred recalculation waits on it for the keys.
constexpr UINT_PTR kRecalculationTimer = 1;

// The three inputs of a report as the dialog's fields give them, and the
// value's text as the field held it.
struct ReportInputs {
  double value = 0;
  std::u16string filter;
  std::int32_t year = 0;
  std::u16string valueText;
  PortfolioValueChoice valueChoice;
};

// The controls that act on the loaded data rest while a load runs; the focus
// leaves them for the browse button, where Escape still cancels, and comes
// back when the load is over and the user has not moved it meanwhile.
void enableDataControls(MainDialog& dialog, bool enabled) {
  const HWND controls[] = {dialog.valueEdit,  GetDlgItem(dialog.hwnd, kRecalcButtonId),
                           dialog.yearCombo,  GetDlgItem(dialog.hwnd, kExportButtonId),
                           dialog.symbolEdit, dialog.clearButton};
  const HWND browse = GetDlgItem(dialog.hwnd, kBrowseButtonId);
  const HWND focus = GetFocus();
  for (const HWND control : controls) {
    if (!enabled && control == focus) {
      dialog.focusBeforeLoad = control;
      SetFocus(browse);
    }
  }
  for (const HWND control : controls) EnableWindow(control, enabled ? TRUE : FALSE);
  if (!enabled) return;
  updateExportButton(dialog);  // which also rests while an export runs
  if (dialog.focusBeforeLoad != nullptr && GetFocus() == browse) SetFocus(dialog.focusBeforeLoad);
  dialog.focusBeforeLoad = nullptr;
}

// Keys in the queue: the edit will change again before a report could be seen.
bool keystrokeWaiting() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD) ||
         PeekMessageW(&message, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE | PM_NOYIELD);
}

void setYearItems(HWND yearCombo, const std::vector<std::u16string>& items) {
  SendMessageW(yearCombo, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& item : items) {
    SendMessageW(yearCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(item)));
  }
  SendMessageW(yearCombo, CB_SETCURSEL, 0, 0);  // "Cała historia"; raises no CBN_SELCHANGE
}

bool sameInputs(const ReportInputs& inputs, const LoadedWorkbook& loaded,
                const LoadRequest& request) {
  return inputs.year == 0 && inputs.value == loaded.reportValue && inputs.filter == request.filter;
}

// The worker's orders where the sort is still the one it used.
void takeOrders(MainDialog& dialog, LoadedWorkbook& loaded, const LoadRequest& request) {
  for (const TableId table : kSortedTables) {
    const auto index = static_cast<std::size_t>(table);
    TableState& state = tableState(dialog, table);
    state.rows = state.sort == request.sorts[index] ? std::move(loaded.orders[index])
                                                    : sortTable(dialog.report, table, state.sort);
  }
}

// The value is the field's number, or the estimate where the field holds
// none or the estimate the dialog itself wrote (see choosePortfolioValueOfText).
ReportInputs readReportInputs(const MainDialog& dialog) {
  ReportInputs inputs;
  inputs.valueText = windowText(dialog.valueEdit);
  inputs.filter = windowText(dialog.symbolEdit);
  const int selected = static_cast<int>(SendMessageW(dialog.yearCombo, CB_GETCURSEL, 0, 0));
  inputs.year = yearOfItem(selected, comboItemText(dialog.yearCombo, selected));
  inputs.valueChoice = choosePortfolioValueOfText(dialog.statement, inputs.year, inputs.filter,
                                                  inputs.valueText, dialog.lastAutoValue);
  inputs.value = inputs.valueChoice.value;
  return inputs;
}

void writeValueField(MainDialog& dialog, const std::u16string& text) {
  setWindowText(dialog.valueEdit, text);
  dialog.writtenValueText = text;
}

// The value field and the status note follow the value chosen: an estimate
// is written into the field, a field with no number is said in the status line.
void showChosenValue(MainDialog& dialog, const ReportInputs& inputs) {
  const PortfolioValueChoice& choice = inputs.valueChoice;
  dialog.statusNote =
      valueNoteAfter(dialog.statusNote, choice, inputs.valueText, dialog.writtenValueText);
  if (choice.replaced) {
    dialog.lastAutoValue = choice.value;
    writeValueField(dialog, portfolioValueText(choice.value));
  }
}

// The value's label names the loaded account's currency.
void showValueLabel(const MainDialog& dialog) {
  setWindowText(GetDlgItem(dialog.hwnd, kValueLabelId),
                portfolioValueLabel(dialog.statement.currency));
}

// The open positions first: the summary states their result under the same filter.
void showReport(MainDialog& dialog) {
  fillOpenPositions(dialog);
  fillSummary(dialog);
  for (const TableId table : kSortedTables) showSortedTable(dialog, table);
  fillTax(dialog);
  updateChartData(dialog);
  updateStatus(dialog);
}

}  // namespace

void loadFile(MainDialog& dialog, const std::u16string& path) { loadFiles(dialog, {path}); }

void loadFiles(MainDialog& dialog, const std::vector<std::u16string>& paths) {
  const FileSet files = distinctFiles(paths);
  if (files.empty()) return;
  cancelLoad(dialog);
  auto job = std::make_shared<LoadJob>();
  job->run.post = dialog.posts;
  job->run.ticket = ++dialog.loadTickets;
  job->request.paths = files;
  job->request.filter = windowText(dialog.symbolEdit);
  for (const TableId table : kSortedTables) {
    job->request.sorts[static_cast<std::size_t>(table)] = tableState(dialog, table).sort;
  }
  dialog.pendingLoad = job;
  showFileSet(dialog, files);
  setStatusText(dialog, loadingStatusText(0));
  enableDataControls(dialog, false);
  startLoad(job);
}

// The worker may still run; what it brings is freed unseen.
void cancelLoad(MainDialog& dialog) {
  if (dialog.pendingLoad == nullptr) return;
  dialog.pendingLoad->run.cancelled = true;
  dialog.pendingLoad.reset();
  noteWorkEnded(dialog);
  showFileSet(dialog, dialog.loadedFiles);
  enableDataControls(dialog, true);
  showRatesThatCameDuringLoad(dialog);
  updateStatus(dialog);
}

void onLoadProgress(MainDialog& dialog, int percent, std::uint32_t ticket) {
  if (dialog.pendingLoad == nullptr || dialog.pendingLoad->run.ticket != ticket) return;
  setStatusText(dialog, loadingStatusText(percent));
}

void onLoadDone(MainDialog& dialog, std::unique_ptr<LoadResult> result) {
  if (result == nullptr) return;
  if (result->job != dialog.pendingLoad) {
    freeBeside(std::move(result));  // a dropped load's workbook
    return;
  }
  waitForExportCopy(dialog);
  dialog.pendingLoad.reset();
  noteWorkEnded(dialog);
  enableDataControls(dialog, true);
  const LoadRequest& request = result->job->request;
  LoadedWorkbook& loaded = result->workbook;
  if (!isLoaded(loaded.statement)) {
    // The previous set stays loaded and working; the file that failed names itself.
    showFileSet(dialog, dialog.loadedFiles);
    const std::u16string failed = result->failedFile < request.paths.size()
                                      ? request.paths[result->failedFile]
                                      : std::u16string();
    showRatesThatCameDuringLoad(dialog);
    setStatusText(dialog, failedLoadStatusText(statementError(loaded.statement), failed));
    return;
  }
  freeBeside(std::exchange(dialog.statement, std::move(loaded.statement)));
  dialog.loadedFiles = request.paths;
  dialog.accountNames = std::move(loaded.accountNames);
  showAccountColumns(dialog);
  dialog.setNote = std::move(loaded.setNote);
  showValueLabel(dialog);
  startRatesForLoad(dialog);
  startSetRatesForLoad(dialog, std::move(result->portfolio));
  // A file or set opened goes first in the recent list.
  dialog.recentFiles = withRecentFile(dialog.recentFiles, recentEntryOfSet(dialog.loadedFiles));
  showFileSet(dialog, dialog.loadedFiles);
  dialog.lastAutoValue = loaded.autoValue;
  writeValueField(dialog, portfolioValueText(dialog.lastAutoValue));
  dialog.statusNote.clear();  // it spoke of the field before this file
  setYearItems(dialog.yearCombo, loaded.yearItems);
  dialog.openBaseOrder = std::move(loaded.openBaseOrder);
  measureRecordWidths(dialog, loaded.widestTexts);
  KillTimer(dialog.hwnd, kRecalculationTimer);
  const ReportInputs inputs = readReportInputs(dialog);
  showChosenValue(dialog, inputs);
  if (!sameInputs(inputs, loaded, request)) {
    recalculate(dialog);
    return;
  }
  freeBeside(std::exchange(dialog.report, std::move(loaded.report)));
  takeOrders(dialog, loaded, request);
  showReport(dialog);
}

std::vector<std::u16string> givenFiles(const MainDialog& dialog) {
  std::vector<std::u16string> files = dialog.loadedFiles;
  if (dialog.pendingLoad != nullptr) {
    const std::vector<std::u16string>& loading = dialog.pendingLoad->request.paths;
    files.insert(files.end(), loading.begin(), loading.end());
  }
  return files;
}

void onDestroy(MainDialog& dialog) {
  if (dialog.pendingLoad != nullptr) dialog.pendingLoad->run.cancelled = true;
  dialog.pendingLoad.reset();
  // The worker stops, once it no longer reads the dialog that is going.
  if (dialog.pendingExport != nullptr) dialog.pendingExport->run.cancelled = true;
  waitForExportCopy(dialog);
  dialog.pendingExport.reset();
  dropRates(dialog);
  dropSetRates(dialog);
  if (dialog.posts != nullptr) closeWindowPost(*dialog.posts);
  freeQueued<LoadResult>(dialog.hwnd, WM_LOAD_DONE);
  freeQueued<ExportResult>(dialog.hwnd, WM_EXPORT_DONE);
  freeQueued<CpiTable>(dialog.hwnd, WM_CPI_READY);
  freeQueued<RatesResult>(dialog.hwnd, WM_RATES_READY);
  freeQueued<SetRatesResult>(dialog.hwnd, WM_SET_RATES_READY);
  // The controls go with the window: nothing draws with these any more.
  dialog.dialogFont = nullptr;
  dialog.ctlBrush = nullptr;
  dialog.fieldBrush = nullptr;
}

void requestRecalculation(MainDialog& dialog) {
  if (keystrokeWaiting()) {
    // WM_TIMER comes only once the queue holds no keys and no posted messages.
    SetTimer(dialog.hwnd, kRecalculationTimer, USER_TIMER_MINIMUM, nullptr);
    return;
  }
  KillTimer(dialog.hwnd, kRecalculationTimer);
  recalculate(dialog);
}

INT_PTR onTimer(MainDialog& dialog, WPARAM timerId) {
  if (timerId != kRecalculationTimer) return FALSE;
  if (keystrokeWaiting()) return TRUE;  // the timer stays for the next pause
  KillTimer(dialog.hwnd, kRecalculationTimer);
  recalculate(dialog);
  return TRUE;
}

// While a load runs the old workbook stays on screen as it was; the new one
// is computed with the inputs as they are when it arrives.
void recalculate(MainDialog& dialog) {
  if (!isLoaded(dialog.statement) || isLoading(dialog)) return;
  waitForExportCopy(dialog);
  const ReportInputs inputs = readReportInputs(dialog);
  showChosenValue(dialog, inputs);
  computeDialogReport(dialog, inputs.value, inputs.filter, inputs.year);
  nameSymbolAccounts(dialog.report, dialog.accountNames);
  for (const TableId table : kSortedTables) {
    TableState& state = tableState(dialog, table);
    state.rows = sortTable(dialog.report, table, state.sort);
  }
  showReport(dialog);
}
