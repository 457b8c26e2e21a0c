// Money text in the account's currency: formatMoney's digits, the code as the unit.
#include "ui/money_text.h"

#include "statement/account_currency.h"
#include "text/format.h"

namespace {

constexpr std::u16string_view kZloty = u"z\u0142";

}  // namespace

std::u16string moneyText(double value, std::u16string_view currency) {
  return withCurrencyUnit(formatMoney(value), currency);
}

std::u16string withCurrencyUnit(std::u16string text, std::u16string_view currency) {
  if (currency.empty() || currency == kHomeCurrency || !text.ends_with(kZloty)) return text;
  text.resize(text.size() - kZloty.size());
  text += currency;
  return text;
}
