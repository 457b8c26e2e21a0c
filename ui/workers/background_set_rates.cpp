// The set's rates' worker thread: the currencies fetched in turn, the set made in PLN, the hand-over.
#include "ui/workers/background_set_rates.h"

#include <exception>
#include <utility>

#include "cpi/nbp_update.h"
#include "ui/decisions/portfolio_view.h"
#include "ui/decisions/year_list.h"
#include "ui/tables/open_position_table.h"

namespace {

void makeSetInPln(const Portfolio& portfolio, const std::vector<CurrencyRates>& rates, SetInPln& set) {
  PortfolioView view = portfolioView(portfolio, rates);
  set.statement = std::move(view.statement);
  set.accountNames = std::move(view.accountNames);
  set.note = std::move(view.note);
  set.converted = view.converted;
  set.openBaseOrder = openPositionBaseOrder(set.statement.openPositions);
  set.yearItems = yearListItems(set.statement);
  for (const TableId table : kMeasuredTables) {
    ColumnCandidates& widest = set.widestTexts[static_cast<std::size_t>(table)];
    widest = widestTextCandidates(set.statement, table);
    // "Rachunek" is as wide as the longest name.
    if (!set.accountNames.empty()) widest.push_back(set.accountNames);
  }
}

void runSetRates(const std::shared_ptr<SetRatesJob>& job) {
  try {
    auto result = std::make_unique<SetRatesResult>();
    result->job = job;
    for (const SetCurrencyRates& currency : job->currencies) {
      if (job->run.cancelled) return;
      result->rates.push_back(loadNbpRates(currency.code, currency.dates));
    }
    if (job->run.cancelled) return;
    std::vector<SetCurrencyRates> taken = job->currencies;
    takeSetRates(taken, result->rates);
    try {
      makeSetInPln(*job->portfolio, setRatesForConversion(taken), result->set);
      result->made = true;
    } catch (const std::exception&) {
      result->set = SetInPln{};  // the rates' states still come; the set stays as it was shown
    }
    deliverResult(job->run, WM_SET_RATES_READY, std::move(result));
  } catch (...) {
    // Out of memory: no message, and the set stays as it was shown.
  }
}

}  // namespace

void startSetRates(const std::shared_ptr<SetRatesJob>& job) {
  startWorker([job] { runSetRates(job); });
}
