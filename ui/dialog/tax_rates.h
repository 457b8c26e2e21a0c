#pragma once
// The loaded account's NBP rates in the dialog: their worker, their arrival, the report that
// converts with them and the line above the tax table.
#include <windows.h>

#include <memory>

#include "ui/decisions/tax_page_layout.h"
#include "ui/dialog/dialog_state.h"
#include "ui/workers/background_rates.h"

// After a good load: drops the rates of the account before and, for one
// whose tax estimate needs them (ratesPhaseAfterLoad), starts their worker.
void startRatesForLoad(MainDialog& dialog);

// WM_RATES_READY: the rates of the account still loaded are kept and the
// report recomputed with them; any other answer is freed unseen.
void onRatesReady(MainDialog& dialog, std::unique_ptr<RatesResult> result);

// At WM_DESTROY: the worker's answer is no longer wanted.
void dropRates(MainDialog& dialog);

// The dialog's report from its statement, converted at the rates where they have come.
void computeDialogReport(MainDialog& dialog, double portfolioValue, std::u16string_view filter,
                         std::int32_t year);

// The line above the tax table: made hidden at the dialog's set-up.
void createTaxNote(MainDialog& dialog);

// Writes the line for the current report and shows it on the tax page only;
// moves the tax table when the line comes or goes.
void showTaxNote(MainDialog& dialog);

// The places of the line and of the tax table within the page's rectangle.
TaxPagePlaces taxPagePlacesOf(const MainDialog& dialog, const Rect& page);
