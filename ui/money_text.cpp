// Money text in the account's currency: formatMoney's digits, the code as the unit.
#include "ui/money_text.h"

#include "statement/account_currency.h"
#include "text/format.h"

namespace {

constexpr std::u16string_view kZloty = u"z\u0142";

}  // namespace

std::u16string moneyText(double value, std::u16string_view currency) {
  std::u16string text = formatMoney(value);
  if (currency.empty() || currency == kHomeCurrency) return text;
  if (text.ends_with(kZloty)) text.resize(text.size() - kZloty.size());
  text += currency;
  return text;
}
