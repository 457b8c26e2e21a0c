// Money text in the account's currency: formatMoney's digits, the code as the unit.
#include "ui/tables/money_text.h"

#include "text/format.h"

std::u16string moneyText(double value, std::u16string_view currency) {
  return withCurrencyUnit(formatMoney(value), currency);
}
