// The NBP rates of a loaded set: the currencies and days to fetch, the answers taken, the status line's part.
#include "ui/decisions/set_rates.h"

#include <utility>

#include "text/home_currency.h"
#include "ui/decisions/status_text.h"

namespace {

// Keeps one entry per foreign currency of a set and takes it from request to use. setRatesToFetch
// creates the entries as Fetching, takeSetRates moves the answers in and marks them Received, and
// the conversion list and status text are then read from the same entries through the
// single-account rules. An empty set counts as shown in one currency here, so nothing is fetched
// for it.
bool isShownInOneCurrency(const Portfolio& portfolio) {
  for (const PortfolioAccount& account : portfolio.accounts) {
    const std::u16string& currency = account.statement.currency;
    if (currency.empty() || currency != portfolio.accounts.front().statement.currency) return false;
  }
  return true;
}

// The pointer leads into the vector and is valid only until the vector grows; null means the code
// has no entry.
SetCurrencyRates* currencyOf(std::vector<SetCurrencyRates>& currencies, std::u16string_view code) {
  for (SetCurrencyRates& currency : currencies) {
    if (currency.code == code) return &currency;
  }
  return nullptr;
}

// The result is one unbroken range that also covers a gap between the two: January to March
// widened by June to July becomes January to July.
void widen(DateRange& range, const DateRange& more) {
  if (isBefore(more.from, range.from)) range.from = more.from;
  if (isBefore(range.to, more.to)) range.to = more.to;
}

}  // namespace

std::vector<SetCurrencyRates> setRatesToFetch(const Portfolio& portfolio) {
  std::vector<SetCurrencyRates> currencies;
  if (isShownInOneCurrency(portfolio)) return currencies;
  for (const PortfolioAccount& account : portfolio.accounts) {
    const std::u16string& code = account.statement.currency;
    if (isHomeCurrency(code) || !isTableACurrency(code)) continue;
    const std::optional<DateRange> dates = datesToConvertToPln(account.statement);
    if (!dates) continue;
    // Accounts sharing a currency share one entry, so two EUR accounts lead to one EUR request
    // covering the days of both.
    if (SetCurrencyRates* known = currencyOf(currencies, code)) {
      widen(known->dates, *dates);
      continue;
    }
    SetCurrencyRates currency;
    currency.code = code;
    currency.dates = *dates;
    currency.rates.phase = RatesPhase::Fetching;
    currencies.push_back(std::move(currency));
  }
  return currencies;
}

bool setRatesFetching(const std::vector<SetCurrencyRates>& currencies) {
  for (const SetCurrencyRates& currency : currencies) {
    if (currency.rates.phase == RatesPhase::Fetching) return true;
  }
  return false;
}

// The answers are taken by value so that each accepted one can be moved into its entry instead of
// copied.
void takeSetRates(std::vector<SetCurrencyRates>& currencies, std::vector<NbpRates> answers) {
  for (NbpRates& answer : answers) {
    SetCurrencyRates* currency = currencyOf(currencies, answer.code);
    // An entry already Received fails this test, so a second answer for the same currency does not
    // replace the first.
    if (currency == nullptr || !ratesAnswerTaken(currency->rates, currency->code, answer)) continue;
    currency->rates.phase = RatesPhase::Received;
    currency->rates.rates = std::move(answer);
  }
}

std::vector<CurrencyRates> setRatesForConversion(const std::vector<SetCurrencyRates>& currencies) {
  std::vector<CurrencyRates> rates;
  for (const SetCurrencyRates& currency : currencies) {
    // A currency whose answer came back without days gives null here and is omitted, so its
    // accounts are treated as having no rates.
    if (const RateTable* table = ratesForTax(currency.rates)) rates.push_back({currency.code, *table});
  }
  return rates;
}

std::u16string setRatesStatusText(const std::vector<SetCurrencyRates>& currencies) {
  // One awaited currency hides the state of the others: with EUR received and USD still Fetching,
  // only the fetching text is shown. That text names no currency, hence the empty code below.
  if (setRatesFetching(currencies)) {
    AccountRates fetching;
    fetching.phase = RatesPhase::Fetching;
    return ratesStatusText(fetching, u"");
  }
  std::u16string text;
  for (const SetCurrencyRates& currency : currencies) {
    text = joinedStatusNotes(text, ratesStatusText(currency.rates, currency.code));
  }
  return text;
}
