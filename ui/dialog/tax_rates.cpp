// Fetches the rates a loaded foreign-currency account needs, recomputes with them, and shows the
// line above the tax table.
#include "ui/dialog/tax_rates.h"

#include <string>
#include <utility>

#include "analysis/tax_in_pln.h"
#include "ui/decisions/tab_pages.h"
#include "ui/dialog/dialog_data.h"
#include "ui/dialog/dialog_window_layout.h"
#include "ui/dialog/status_line.h"
#include "ui/list_views/window_text.h"
#include "ui/tables/tax_in_pln_texts.h"

namespace {

// One line of the dialog's font with a little air, in dialog units.
constexpr int kNoteHeightUnits = 12;

void relayout(const MainDialog& dialog) {
  RECT client{};
  GetClientRect(dialog.hwnd, &client);
  layoutControls(dialog, client.right - client.left, client.bottom - client.top);
}

}  // namespace

void startRatesForLoad(MainDialog& dialog) {
  dropRates(dialog);
  dialog.accountRates = AccountRates{};
  dialog.accountRates.phase = ratesPhaseAfterLoad(dialog.statement);
  if (dialog.accountRates.phase != RatesPhase::Fetching) return;
  const std::optional<DateRange> dates = datesToConvert(dialog.statement);
  auto job = std::make_shared<RatesJob>();
  job->run.post = dialog.posts;
  job->run.ticket = ++dialog.ratesTickets;
  job->code = dialog.statement.currency;
  job->dates = *dates;  // Fetching means there are amounts to convert
  dialog.pendingRates = job;
  startRates(job);
}

void onRatesReady(MainDialog& dialog, std::unique_ptr<RatesResult> result) {
  if (result == nullptr || result->job != dialog.pendingRates) return;
  dialog.pendingRates.reset();
  if (!ratesAnswerTaken(dialog.accountRates, dialog.statement.currency, result->rates)) return;
  dialog.accountRates.phase = RatesPhase::Received;
  dialog.accountRates.rates = std::move(result->rates);
  // While a load runs, its end recomputes; the status line says the rates' state now.
  if (isLoading(dialog)) return;
  recalculate(dialog);
}

void dropRates(MainDialog& dialog) {
  if (dialog.pendingRates != nullptr) dialog.pendingRates->run.cancelled = true;
  dialog.pendingRates.reset();
}

void computeDialogReport(MainDialog& dialog, double portfolioValue, std::u16string_view filter,
                         std::int32_t year) {
  if (const RateTable* rates = ratesForTax(dialog.accountRates)) {
    computeReport(dialog.statement, portfolioValue, filter, year, *rates, dialog.report);
  } else {
    computeReport(dialog.statement, portfolioValue, filter, year, dialog.report);
    // A set's tax reads amounts already converted; the line above the table says so.
    if (dialog.setConverted) dialog.report.tax.converted = true;
  }
}

// Made after the dialog's font was handed to its children: it takes it here,
// and every later one with them.
void createTaxNote(MainDialog& dialog) {
  dialog.taxNote = CreateWindowExW(
      0, L"STATIC", L"", WS_CHILD | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS | SS_CENTERIMAGE, 0, 0,
      0, 0, dialog.hwnd, nullptr, dialog.instance, nullptr);
  if (dialog.taxNote != nullptr && dialog.dialogFont.get() != nullptr) {
    SendMessageW(dialog.taxNote, WM_SETFONT, reinterpret_cast<WPARAM>(dialog.dialogFont.get()),
                 FALSE);
  }
}

void showTaxNote(MainDialog& dialog) {
  if (dialog.taxNote == nullptr) return;
  const std::u16string text = taxNoteText(dialog.report.tax);
  if (text != windowText(dialog.taxNote)) setWindowText(dialog.taxNote, text);
  const bool hadLine = dialog.hasTaxNote;
  dialog.hasTaxNote = !text.empty();
  if (hadLine != dialog.hasTaxNote) relayout(dialog);
  const bool shown = dialog.hasTaxNote && isPageShown(Page::Tax, dialog.currentTab);
  ShowWindow(dialog.taxNote, shown ? SW_SHOW : SW_HIDE);
}

TaxPagePlaces taxPagePlacesOf(const MainDialog& dialog, const Rect& page) {
  RECT units{0, 0, 0, kNoteHeightUnits};
  MapDialogRect(dialog.hwnd, &units);
  return taxPagePlaces(page, units.bottom, dialog.hasTaxNote);
}
