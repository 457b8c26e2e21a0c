// The console summary shows amounts as PLN; this line tells when they are not.
#include "app/currency_warning.h"

#include "text/home_currency.h"

std::u16string currencyWarning(const Statement& statement) {
  if (isHomeCurrency(statement.currency)) return {};
  if (statement.currency.empty()) {
    return u"Uwaga: nie rozpoznano waluty rachunku (\u201E" + statement.unrecognisedCurrency +
           u"\u201D) \u2014 szacunek podatku pomini\u0119ty.\n";
  }
  return u"Uwaga: rachunek w walucie " + statement.currency +
         u" \u2014 kwoty nie s\u0105 w PLN, szacunek podatku pomini\u0119ty.\n";
}
