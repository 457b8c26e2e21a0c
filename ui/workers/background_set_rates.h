#pragma once
// The NBP rates of a loaded set fetched on a worker thread, one currency after another, and the set
// made anew in PLN with them there; handed to the dialog by one posted message.
#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cpi/nbp_rates.h"
#include "statement/export_set.h"
#include "statement/records.h"
#include "text/window_post.h"
#include "ui/decisions/set_rates.h"
#include "ui/tables/column_widths.h"

// wParam 0, lParam the SetRatesResult; the receiver owns it (see takePosted).
inline constexpr UINT WM_SET_RATES_READY = WM_USER + 111;

// Shared by the dialog and its worker. The portfolio is held only until the
// set has been made in PLN: the dialog keeps no second copy of its records.
struct SetRatesJob {
  WorkerRun run;
  std::shared_ptr<const Portfolio> portfolio;
  std::vector<SetCurrencyRates> currencies;  // the codes and days to fetch
};

// What a load would make of the set for the dialog, now with the rates.
struct SetInPln {
  Statement statement;
  std::vector<std::u16string> accountNames;
  std::u16string note;
  bool converted = false;  // see PortfolioView
  std::vector<std::size_t> openBaseOrder;  // see openPositionBaseOrder
  std::vector<std::u16string> yearItems;
  std::array<ColumnCandidates, kTableCount> widestTexts;  // by TableId
};

struct SetRatesResult {
  std::shared_ptr<SetRatesJob> job;
  std::vector<NbpRates> rates;  // one answer per currency of the job
  bool made = false;            // `set` was made; memory ran out otherwise
  SetInPln set;
};

// Starts the worker of the job (loadNbpRates for each currency, then
// portfolioView with the rates); without a thread it runs at once on the
// calling thread, and its result is posted all the same.
void startSetRates(const std::shared_ptr<SetRatesJob>& job);
