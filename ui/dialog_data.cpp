// Loading a file and recomputing the report from the dialog's three inputs.
#include <windows.h>

#include <string>
#include <vector>

#include "analysis/report.h"
#include "statement/import.h"
#include "ui/chart_page.h"
#include "ui/control_ids.h"
#include "ui/main_dialog.h"
#include "ui/portfolio_value.h"
#include "ui/status_text.h"
#include "ui/window_text.h"
#include "ui/year_list.h"

void MainDialog::loadFile(const std::u16string& path) {
  setWindowText(fileEdit, path);
  statement = loadStatement(path);
  if (!statement.ok) {
    // The tables, the year list and the value keep what they showed.
    setWindowText(GetDlgItem(hwnd, kStatusId), statement.error);
    clearChart(*this);
    return;
  }
  loadedPath = path;
  lastAutoValue = estimatePortfolioValue(statement, 0);
  setWindowText(valueEdit, portfolioValueText(lastAutoValue));
  fillYearCombo();
  recalculate();
}

void MainDialog::fillYearCombo() {
  SendMessageW(yearCombo, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& item : yearListItems(statement)) {
    SendMessageW(yearCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(item)));
  }
  SendMessageW(yearCombo, CB_SETCURSEL, 0, 0);  // "Cała historia"; raises no CBN_SELCHANGE
}

void MainDialog::recalculate() {
  if (!statement.ok) return;
  const std::u16string fieldText = windowText(valueEdit);
  const std::u16string filter = windowText(symbolEdit);
  const int selected = static_cast<int>(SendMessageW(yearCombo, CB_GETCURSEL, 0, 0));
  const std::int32_t year = yearOfItem(selected, comboItemText(yearCombo, selected));
  const PortfolioValueChoice value =
      choosePortfolioValueOfText(statement, year, filter, fieldText, lastAutoValue);
  statusNote = value.notANumber ? notANumberNote(fieldText) : std::u16string();
  if (value.replaced) {
    lastAutoValue = value.value;
    setWindowText(valueEdit, portfolioValueText(value.value));
  }
  computeReport(statement, value.value, filter, year, report);
  fillSummary();
  fillSymbols();
  fillTrades();
  fillCashFlows();
  fillTax();
  updateChartData(*this);
  updateStatus();
}

void MainDialog::updateStatus() {
  setWindowText(GetDlgItem(hwnd, kStatusId), statusText(report, statement, statusNote));
}
