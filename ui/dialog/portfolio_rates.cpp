// Fetches the rates of a loaded set's foreign accounts and shows the set again with them converted to PLN.
#include "ui/dialog/portfolio_rates.h"

#include <utility>

#include "ui/decisions/rates_status.h"
#include "ui/dialog/account_columns.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/table_views.h"
#include "ui/list_views/window_text.h"
#include "ui/workers/background_load.h"

namespace {

bool sameYearItems(HWND yearCombo, const std::vector<std::u16string>& items) {
  const auto count = static_cast<std::size_t>(SendMessageW(yearCombo, CB_GETCOUNT, 0, 0));
  if (count != items.size()) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (comboItemText(yearCombo, static_cast<int>(i)) != items[i]) return false;
  }
  return true;
}

// A year the user chose stays chosen unless the list itself changes.
void showYearItems(HWND yearCombo, const std::vector<std::u16string>& items) {
  if (sameYearItems(yearCombo, items)) return;
  SendMessageW(yearCombo, CB_RESETCONTENT, 0, 0);
  for (const std::u16string& item : items) {
    SendMessageW(yearCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(asWide(item)));
  }
  SendMessageW(yearCombo, CB_SETCURSEL, 0, 0);  // "Cała historia"; raises no CBN_SELCHANGE
}

// The same files, so the widths the user dragged stay.
void measureKeepingUserWidths(MainDialog& dialog, const SetInPln& set) {
  std::array<UserWidths, kTableCount> dragged;
  for (std::size_t i = 0; i < kTableCount; ++i) dragged[i] = dialog.tables[i].userWidths;
  measureRecordWidths(dialog, set.widestTexts);
  for (std::size_t i = 0; i < kTableCount; ++i) dialog.tables[i].userWidths = std::move(dragged[i]);
}

// The value field follows the new estimate unless the user typed a value
// (recalculate's choice), as after any change of the figures.
void showSetInPln(MainDialog& dialog, std::shared_ptr<SetRatesResult> result) {
  takeSetRates(dialog.setRates, std::move(result->rates));
  if (result->made) {
    SetInPln& set = result->set;
    freeBeside(std::exchange(dialog.statement, std::move(set.statement)));
    dialog.accountNames = std::move(set.accountNames);
    showAccountColumns(dialog);
    dialog.setNote = std::move(set.note);
    dialog.setConverted = set.converted;
    dialog.openBaseOrder = std::move(set.openBaseOrder);
    showYearItems(dialog.yearCombo, set.yearItems);
    measureKeepingUserWidths(dialog, set);
  }
  freeBeside(std::move(result));  // the portfolio goes with its job, beside the window thread
  recalculate(dialog);
}

}  // namespace

void startSetRatesForLoad(MainDialog& dialog, std::shared_ptr<const Portfolio> portfolio) {
  dropSetRates(dialog);
  dialog.setRates.clear();
  dialog.setConverted = false;
  if (portfolio == nullptr) return;
  dialog.setRates = setRatesToFetch(*portfolio);
  if (dialog.setRates.empty()) {
    freeBeside(std::move(portfolio));
    return;
  }
  auto job = std::make_shared<SetRatesJob>();
  job->run.post = dialog.posts;
  job->run.ticket = ++dialog.ratesTickets;
  job->portfolio = std::move(portfolio);
  job->currencies = dialog.setRates;
  dialog.pendingSetRates = job;
  startSetRates(job);
}

void onSetRatesReady(MainDialog& dialog, std::unique_ptr<SetRatesResult> result) {
  if (result == nullptr) return;
  if (result->job != dialog.pendingSetRates) {
    freeBeside(std::move(result));
    return;
  }
  dialog.pendingSetRates.reset();
  if (isLoading(dialog)) {
    dialog.setRatesDuringLoad = std::move(result);
    return;
  }
  showSetInPln(dialog, std::move(result));
}

void showRatesThatCameDuringLoad(MainDialog& dialog) {
  if (dialog.setRatesDuringLoad != nullptr) {
    showSetInPln(dialog, std::move(dialog.setRatesDuringLoad));
    return;
  }
  // One account's rates are kept as they come; its report did not take them yet.
  if (ratesForTax(dialog.accountRates) != nullptr && !dialog.report.tax.converted) recalculate(dialog);
}

void dropSetRates(MainDialog& dialog) {
  if (dialog.pendingSetRates != nullptr) {
    dialog.pendingSetRates->run.cancelled = true;
    // The job may be the portfolio's last holder.
    freeBeside(std::move(dialog.pendingSetRates));
  }
  if (dialog.setRatesDuringLoad != nullptr) freeBeside(std::move(dialog.setRatesDuringLoad));
}
