// The NBP rates of the loaded account: when they are fetched, when taken, and how the status line
// names them.
#include "ui/decisions/rates_status.h"

#include "analysis/tax_in_pln.h"
#include "text/home_currency.h"
#include "ui/tables/tax_in_pln_texts.h"

// Follows one account's exchange rates from the load to the tax estimate. The phase set after a
// load tells whether a fetch is needed, an answer is accepted only while that phase is Fetching,
// and the table is handed out only once it is Received and holds days. The status text is derived
// from the same phase, so it agrees with what the estimate can use.
RatesPhase ratesPhaseAfterLoad(const Statement& statement) {
  const std::u16string_view currency = statement.currency;
  if (currency.empty() || isHomeCurrency(currency)) return RatesPhase::NotNeeded;
  if (!isTableACurrency(currency)) return RatesPhase::Unsupported;
  return datesToConvert(statement) ? RatesPhase::Fetching : RatesPhase::NotNeeded;
}

bool ratesAnswerTaken(const AccountRates& awaited, std::u16string_view currency,
                      const NbpRates& answer) {
  // If a EUR account is loaded while a USD answer is still on its way, that answer fails the code
  // comparison and is dropped.
  return awaited.phase == RatesPhase::Fetching && answer.code == currency;
}

const RateTable* ratesForTax(const AccountRates& rates) {
  // The pointer returned below leads into `rates`, so it is valid only while that object lives and
  // its table is unchanged.
  if (rates.phase != RatesPhase::Received || rates.rates.table.days.empty()) return nullptr;
  return &rates.rates.table;
}

std::u16string ratesStatusText(const AccountRates& rates, std::u16string_view currency) {
  switch (rates.phase) {
    case RatesPhase::NotNeeded: return {};
    case RatesPhase::Unsupported: return weeklyRatesText(currency);
    case RatesPhase::Fetching: return u"Kursy NBP: pobieranie\u2026";
    case RatesPhase::Received: break;
  }
  std::u16string text = u"Kursy NBP " + rates.rates.code + u": ";
  const std::vector<DayRate>& days = rates.rates.table.days;
  // Also keeps front() and back() below from being called on an empty vector.
  if (days.empty()) return text + u"brak (offline)";
  // The span is the first and last entries as stored, so it reads correctly only when the days are
  // in date order.
  text += isoDateText16(days.front().date);
  text += u" \u2013 ";
  text += isoDateText16(days.back().date);
  text += rates.rates.state == NbpRatesState::Online ? u" (online)" : u" (z pami\u0119ci)";
  return text;
}

std::u16string weeklyRatesText(std::u16string_view currency) {
  return u"Kursy NBP waluty " + std::u16string(currency) +
         u" s\u0105 publikowane tylko raz w tygodniu (tabela B); szacunek podatku ich nie "
         u"obs\u0142uguje.";
}
