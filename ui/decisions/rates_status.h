#pragma once
// What the window knows of the loaded account's NBP rates: whether to fetch them, what the tax
// estimate converts with, and the status line's words on them.
#include <string>
#include <string_view>

#include "analysis/exchange_rate.h"
#include "cpi/nbp_rates.h"
#include "statement/records.h"

enum class RatesPhase {
  NotNeeded,    // a PLN account, an unknown currency, or no amount to convert
  Unsupported,  // a currency outside table A
  Fetching,     // the rates worker runs for the account
  Received,     // the worker's answer is in `rates`
};

struct AccountRates {
  RatesPhase phase = RatesPhase::NotNeeded;
  NbpRates rates;  // when Received
};

// Right after a load: Fetching for an account in a table A currency other
// than PLN that has amounts to convert (datesToConvert), Unsupported for one
// in any other named currency, else NotNeeded.
RatesPhase ratesPhaseAfterLoad(const Statement& statement);

// Whether the worker's answer belongs to the account now loaded: the rates
// are still awaited and are of its currency.
bool ratesAnswerTaken(const AccountRates& awaited, std::u16string_view currency,
                      const NbpRates& answer);

// The table the tax estimate converts with: null until the answer has come,
// and when it holds no rate at all.
const RateTable* ratesForTax(const AccountRates& rates);

// The status line's part on the rates: "Kursy NBP: pobieranie…" while they
// come; then "Kursy NBP EUR: 2019-01-02 – 2025-12-30 (online)", or
// "(z pamięci)" when the cache served, or "Kursy NBP EUR: brak (offline)";
// weeklyRatesText for a currency outside table A; empty when not needed.
std::u16string ratesStatusText(const AccountRates& rates, std::u16string_view currency);

// Why a currency outside table A has no estimate.
std::u16string weeklyRatesText(std::u16string_view currency);
