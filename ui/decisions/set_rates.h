#pragma once
// What the window knows of a set's NBP rates: which currencies to fetch for which days, what the
// set converts with, and the status line's words on them.
#include <optional>
#include <string>
#include <vector>

#include "analysis/exchange_rate.h"
#include "analysis/portfolio_pln.h"
#include "statement/export_set.h"
#include "ui/decisions/rates_status.h"

// One currency of the set: the days its accounts' amounts need, and its rates' state.
struct SetCurrencyRates {
  std::u16string code;
  DateRange dates;
  AccountRates rates;  // Fetching until the worker answers, then Received
};

// Right after a load: a currency for each table A code other than PLN whose
// accounts have amounts, in the order of the accounts, with the days of all
// of them (datesToConvertToPln), all Fetching; none when the set is shown
// in one currency (portfolioView), where the one account's own path serves.
std::vector<SetCurrencyRates> setRatesToFetch(const Portfolio& portfolio);

// Whether the worker is still awaited for any currency.
bool setRatesFetching(const std::vector<SetCurrencyRates>& currencies);

// Takes the worker's answers into the currencies they belong to; an answer
// of another currency is ignored.
void takeSetRates(std::vector<SetCurrencyRates>& currencies, std::vector<NbpRates> answers);

// What the set converts with: the received currencies that hold a rate.
std::vector<CurrencyRates> setRatesForConversion(const std::vector<SetCurrencyRates>& currencies);

// "Kursy NBP: pobieranie…" while the worker runs, then each currency's state
// as ratesStatusText says it, joined as the status line's parts; empty when
// the set needs none.
std::u16string setRatesStatusText(const std::vector<SetCurrencyRates>& currencies);
