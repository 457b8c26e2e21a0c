// Builds the report page from the dialog's own report and chart, writes it, and opens it on
// request.
#include "ui/dialog/report_saving.h"

#include <shellapi.h>

#include <filesystem>

#include "text/replace_file.h"
#include "text/wide_view.h"
#include "ui/decisions/status_text.h"
#include "ui/decisions/year_list.h"
#include "ui/dialog/control_ids.h"
#include "ui/dialog/shell_file_dialogs.h"
#include "ui/dialog/status_line.h"
#include "ui/dialog/table_transfer.h"
#include "ui/list_views/window_text.h"
#include "ui/tables/html_report.h"

namespace {

std::int32_t chosenYear(const MainDialog& dialog) {
  // With nothing selected CB_GETCURSEL gives CB_ERR (-1), and that value goes on to yearOfItem
  // together with the item's text. The year is read from the combo at each call, so the suggested
  // file name and the page follow the present choice.
  const int selected = static_cast<int>(SendMessageW(dialog.yearCombo, CB_GETCURSEL, 0, 0));
  return yearOfItem(selected, comboItemText(dialog.yearCombo, selected));
}

// "03.01.2027 21:30", the local time.
std::u16string localTimeNow() {
  // GetLocalTime gives the time in the machine's own zone, whereas GetSystemTime would give UTC.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return reportTimeText(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute);
}


bool openWithShell(const std::u16string& path) {
  // The HINSTANCE is not a real handle: ShellExecuteW reports success as any value above 32 and an
  // error as 32 or less, hence the cast to a number below.
  const HINSTANCE result =
      ShellExecuteW(nullptr, L"open", asWide(path), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace

// The input borrows the statement, report and chart by address, so the page has to be built before
// this returns and while the dialog stays unchanged. The year, the filter text and the time are
// read from the controls and the clock here.
bool writeReportPage(const MainDialog& dialog, const std::u16string& path) {
  if (path.empty() || !dialog.report.valid || !isLoaded(dialog.statement)) return false;
  HtmlReportInput input;
  input.statement = &dialog.statement;
  input.report = &dialog.report;
  // The window's own chart data, with the inflation figures it was given.
  input.chart = &dialog.chart;
  for (const std::u16string& file : dialog.loadedFiles) input.files.emplace_back(fileNameOfPath(file));
  // A set names its accounts; one account is known by its currency.
  if (dialog.accountNames.size() > 1) {
    // With two names both are listed; with one or none the single entry comes from
    // reportAccountText.
    input.accounts = dialog.accountNames;
  } else {
    input.accounts = {reportAccountText(dialog.statement)};
  }
  input.year = chosenYear(dialog);
  input.symbolFilter = windowText(dialog.symbolEdit);
  input.madeAt = localTimeNow();
  try {
    return replaceFileContents(std::filesystem::path(asWide(path)), buildHtmlReport(input));
  } catch (...) {
    // Whatever throws while the path is converted, the page built or the file written ends as a
    // plain false, so no exception reaches the window procedure through here.
    return false;
  }
}

// The steps go from cheap to final: a valid report, a path, the workbook check, then the write.
// The offer is set only after a successful write, so a cancelled or failed save leaves an earlier
// offer as it was.
void saveReport(MainDialog& dialog) {
  const HWND hwnd = dialog.hwnd;
  if (!dialog.report.valid) {
    MessageBoxW(hwnd, L"Brak danych do raportu.\nWczytaj najpierw eksport XLSX.", L"tavren",
                MB_ICONINFORMATION);
    return;
  }
  const std::u16string path =
      askSavePath(hwnd, kHtmlFileType, suggestedReportName(chosenYear(dialog)));
  // An empty path means a cancelled or failed dialog, and nothing is said about it.
  if (path.empty()) return;
  if (turnedDownOverWorkbook(dialog, path, u"raportu")) return;
  if (!writeReportPage(dialog, path)) {
    MessageBoxW(hwnd, L"Nie mo\u017cna zapisa\u0107 raportu.", L"tavren", MB_ICONERROR);
    return;
  }
  // The offer is stored first and its own text is then shown; reportOfferShown compares the stored
  // offer with what the status control holds, so text written there later also counts.
  dialog.reportOffer = reportOfferFor(path);
  setStatusText(dialog, dialog.reportOffer.statusText);
}

bool reportOfferShown(const MainDialog& dialog) {
  return reportOfferStands(dialog.reportOffer, windowText(GetDlgItem(dialog.hwnd, kStatusId)));
}

void openOfferedReport(MainDialog& dialog) {
  if (!reportOfferShown(dialog)) return;
  // The path is copied out before the offer is emptied, because the reset below clears the struct
  // that holds it.
  const std::u16string path = dialog.reportOffer.path;
  dialog.reportOffer = {};
  // A function set in openReportFile takes the place of the shell; a null one falls back to
  // openWithShell.
  const auto open = dialog.openReportFile != nullptr ? dialog.openReportFile : openWithShell;
  if (!open(path)) {
    setStatusText(dialog, u"Nie mo\u017cna otworzy\u0107 raportu: " + path);
  } else {
    // The offer's text is replaced by the usual report status, since Enter no longer opens
    // anything.
    updateStatus(dialog);
  }
}

void updateReportButton(const MainDialog& dialog) {
  const HWND button = GetDlgItem(dialog.hwnd, kReportButtonId);
  const bool enabled = !isLoading(dialog) && !isExporting(dialog);
  // Focus must leave the button before it is disabled: a disabled window that keeps the focus
  // receives no keys, and the keyboard would seem dead.
  if (!enabled && GetFocus() == button) SetFocus(dialog.symbolEdit);
  EnableWindow(button, enabled ? TRUE : FALSE);
}
