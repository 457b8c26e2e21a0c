#pragma once
// The NBP rates of a loaded account fetched on a worker thread, handed to the dialog by a posted
// message.
#include <windows.h>

#include <memory>
#include <string>

#include "analysis/exchange_rate.h"
#include "cpi/nbp_rates.h"
#include "text/window_post.h"

// wParam 0, lParam the RatesResult; the receiver owns it (see takePosted).
inline constexpr UINT WM_RATES_READY = WM_USER + 105;

// Shared by the dialog and its worker.
struct RatesJob {
  WorkerRun run;
  std::u16string code;
  DateRange dates;  // of the amounts the tax estimate converts
};

struct RatesResult {
  std::shared_ptr<RatesJob> job;
  NbpRates rates;
};

// Starts the worker of the job (loadNbpRates); without a thread it runs at
// once on the calling thread, and its result is posted all the same.
void startRates(const std::shared_ptr<RatesJob>& job);
