// Completing the cached rates of one currency range by range, each answer checked before it joins.
#include "cpi/nbp_rates.h"

#include <optional>
#include <utility>
#include <vector>

#include "cpi/nbp_cache.h"
#include "cpi/nbp_json.h"
#include "cpi/nbp_request.h"

namespace {

constexpr std::uint32_t kHttpNotFound = 404;

// The rates of one answer: none for a whole 404, nothing when it is no answer to take.
std::optional<std::vector<DayRate>> ratesOfAnswer(const CpiWebAnswer& answer,
                                                  std::u16string_view code, DateRange range) {
  if (!answer.complete) return std::nullopt;
  if (answer.status == kHttpNotFound) return std::vector<DayRate>{};
  if (answer.status != kHttpOk) return std::nullopt;
  return parseNbpRates(answer.body, code, range);
}

// A range before the table's first day joins at its front; any other follows
// the checked days, which then reach the range's end.
void join(RateTable& table, DateRange range, std::vector<DayRate> rates) {
  const bool before = !table.days.empty() && isBefore(range.to, table.days.front().date);
  if (before) {
    table.days.insert(table.days.begin(), rates.begin(), rates.end());
    return;
  }
  table.days.insert(table.days.end(), rates.begin(), rates.end());
  table.checkedThrough = range.to;
}

NbpRatesState stateOf(bool asked, bool failed, const RateTable& table) {
  if (asked && !failed) return NbpRatesState::Online;
  return table.days.empty() ? NbpRatesState::Offline : NbpRatesState::FromCache;
}

}  // namespace

NbpRates collectNbpRates(std::u16string_view code, DateRange accountDates,
                         const std::u16string& cachePath, const NbpFetch& fetch,
                         CalendarDate today) {
  NbpRates rates;
  rates.code = std::u16string(code);
  if (!isTableACurrency(code)) return rates;
  if (!cachePath.empty()) rates.table = readNbpCache(cachePath, today);
  const std::vector<DateRange> plan =
      planNbpRequests(rates.table, accountDates, addDays(today, -1));
  bool grew = false;
  bool failed = false;
  for (const DateRange& range : plan) {
    std::optional<std::vector<DayRate>> answer =
        ratesOfAnswer(fetch(nbpRequestPath(code, range)), code, range);
    if (!answer) {
      failed = true;
      break;
    }
    join(rates.table, range, std::move(*answer));
    grew = true;
  }
  if (grew && !cachePath.empty()) writeNbpCache(cachePath, rates.table);
  rates.state = stateOf(!plan.empty(), failed, rates.table);
  return rates;
}
