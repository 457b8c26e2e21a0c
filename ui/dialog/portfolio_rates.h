#pragma once
// A loaded set's NBP rates in the dialog: their worker, their arrival, and the set shown anew in PLN
// with them.
#include <memory>

#include "statement/export_set.h"
#include "ui/dialog/dialog_state.h"
#include "ui/workers/background_set_rates.h"

// After a good load: drops the set's rates before and, when the portfolio has
// accounts to convert (setRatesToFetch), starts their worker, which holds the
// portfolio until it has made the set in PLN.
void startSetRatesForLoad(MainDialog& dialog, std::shared_ptr<const Portfolio> portfolio);

// WM_SET_RATES_READY: the answer for the set still loaded shows the set with
// its accounts converted; while a load runs it waits for that load's end.
void onSetRatesReady(MainDialog& dialog, std::unique_ptr<SetRatesResult> result);

// After a load that failed, which leaves the set or account before it
// loaded: rates that came meanwhile, for either, are shown now.
void showRatesThatCameDuringLoad(MainDialog& dialog);

// At WM_DESTROY: the worker's answer is no longer wanted.
void dropSetRates(MainDialog& dialog);
