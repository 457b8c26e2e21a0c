// Loading a file and recomputing the report from the dialog's three inputs.
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/report.h"
#include "ui/background_load.h"
#include "ui/chart_page.h"
#include "ui/control_ids.h"
#include "ui/dialog_memory.h"
#include "ui/load_status.h"
#include "ui/main_dialog.h"
#include "ui/portfolio_value.h"
#include "ui/status_text.h"
#include "ui/table_views.h"
#include "ui/window_text.h"
#include "ui/year_list.h"

namespace {

// A timer of the dialog: a deferred recalculation waits on it for the keys.
constexpr UINT_PTR kRecalculationTimer = 1;

void setStatusText(const MainDialog& dialog, const std::u16string& text) {
  setWindowText(GetDlgItem(dialog.hwnd, kStatusId), text);
}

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
  dialog.symbolRows = dialog.symbolSort == request.symbolSort
                          ? std::move(loaded.symbolRows)
                          : sortTable(dialog.report, TableId::Symbols, dialog.symbolSort);
  dialog.tradeRows = dialog.tradeSort == request.tradeSort
                         ? std::move(loaded.tradeRows)
                         : sortTable(dialog.report, TableId::Trades, dialog.tradeSort);
  dialog.cashRows = dialog.cashSort == request.cashSort
                        ? std::move(loaded.cashRows)
                        : sortTable(dialog.report, TableId::CashFlows, dialog.cashSort);
}

}  // namespace

void MainDialog::loadFile(const std::u16string& path) {
  cancelLoad();
  auto job = std::make_shared<LoadJob>();
  job->window = hwnd;
  job->ticket = ++loadTickets;
  job->request = LoadRequest{path, windowText(symbolEdit), symbolSort, tradeSort, cashSort};
  pendingLoad = job;
  setWindowText(fileEdit, path);
  setStatusText(*this, loadingStatusText(0));
  enableDataControls(*this, false);
  startLoad(job);
}

// The worker may still run; what it brings is freed unseen.
void MainDialog::cancelLoad() {
  if (pendingLoad == nullptr) return;
  pendingLoad->cancelled = true;
  pendingLoad.reset();
  setWindowText(fileEdit, loadedPath);
  enableDataControls(*this, true);
  updateStatus();
}

void MainDialog::onLoadProgress(int percent, std::uint32_t ticket) {
  if (pendingLoad == nullptr || pendingLoad->ticket != ticket) return;
  setStatusText(*this, loadingStatusText(percent));
}

void MainDialog::onLoadDone(std::unique_ptr<LoadResult> result) {
  if (result == nullptr || result->job != pendingLoad) return;  // dropped: freed here
  pendingLoad.reset();
  enableDataControls(*this, true);
  const LoadRequest& request = result->job->request;
  LoadedWorkbook& loaded = result->workbook;
  if (!loaded.statement.ok) {
    // The previous workbook stays loaded and working.
    setWindowText(fileEdit, loadedPath);
    setStatusText(*this, failedLoadStatusText(loaded.statement.error, request.path));
    return;
  }
  freeBeside(std::exchange(statement, std::move(loaded.statement)));
  loadedPath = request.path;
  rememberOpenedFile(*this, loadedPath);
  setWindowText(fileEdit, loadedPath);
  lastAutoValue = loaded.autoValue;
  setWindowText(valueEdit, portfolioValueText(lastAutoValue));
  setYearItems(yearCombo, loaded.yearItems);
  measureRecordWidths(*this, loaded.tradeWidths, loaded.cashWidths);
  KillTimer(hwnd, kRecalculationTimer);
  const ReportInputs inputs = readReportInputs();
  if (!sameInputs(inputs, loaded, request)) {
    recalculate();
    return;
  }
  report = std::move(loaded.report);
  takeOrders(*this, loaded, request);
  showReport();
}

void MainDialog::onDestroy() {
  abandonLoads(hwnd, pendingLoad.get());
  pendingLoad.reset();
  // The controls go with the window: nothing draws with these any more.
  dialogFont = nullptr;
  ctlBrush = nullptr;
  fieldBrush = nullptr;
}

void MainDialog::requestRecalculation() {
  if (keystrokeWaiting()) {
    // WM_TIMER comes only once the queue holds no keys and no posted messages.
    SetTimer(hwnd, kRecalculationTimer, USER_TIMER_MINIMUM, nullptr);
    return;
  }
  KillTimer(hwnd, kRecalculationTimer);
  recalculate();
}

void MainDialog::onRecalculationTimer() {
  if (keystrokeWaiting()) return;  // the timer stays for the next pause
  KillTimer(hwnd, kRecalculationTimer);
  recalculate();
}

ReportInputs MainDialog::readReportInputs() {
  ReportInputs inputs;
  const std::u16string fieldText = windowText(valueEdit);
  inputs.filter = windowText(symbolEdit);
  const int selected = static_cast<int>(SendMessageW(yearCombo, CB_GETCURSEL, 0, 0));
  inputs.year = yearOfItem(selected, comboItemText(yearCombo, selected));
  const PortfolioValueChoice value =
      choosePortfolioValueOfText(statement, inputs.year, inputs.filter, fieldText, lastAutoValue);
  statusNote = value.notANumber ? notANumberNote(fieldText) : std::u16string();
  if (value.replaced) {
    lastAutoValue = value.value;
    setWindowText(valueEdit, portfolioValueText(value.value));
  }
  inputs.value = value.value;
  return inputs;
}

// While a load runs the old workbook stays on screen as it was; the new one
// is computed with the inputs as they are when it arrives.
void MainDialog::recalculate() {
  if (!statement.ok || isLoading()) return;
  const ReportInputs inputs = readReportInputs();
  computeReport(statement, inputs.value, inputs.filter, inputs.year, report);
  symbolRows = sortTable(report, TableId::Symbols, symbolSort);
  tradeRows = sortTable(report, TableId::Trades, tradeSort);
  cashRows = sortTable(report, TableId::CashFlows, cashSort);
  showReport();
}

void MainDialog::showReport() {
  fillSummary(*this);
  showSymbols(*this);
  showTrades(*this);
  showCashFlows(*this);
  fillTax(*this);
  fillOpenPositions(*this);
  updateChartData(*this);
  updateStatus();
}

void MainDialog::updateStatus() {
  setStatusText(*this, statusText(report, statement, statusNote));
}
