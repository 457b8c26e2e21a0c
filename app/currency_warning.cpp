// The console summary shows amounts as PLN; this line tells when they are not.
#include "app/currency_warning.h"

#include "statement/account_currency.h"

std::u16string currencyWarning(const Statement& statement) {
  if (statement.currency.empty() || statement.currency == kHomeCurrency) return {};
  return u"Uwaga: rachunek w walucie " + statement.currency +
         u" \u2014 kwoty nie s\u0105 w PLN, szacunek podatku pomini\u0119ty.\n";
}
