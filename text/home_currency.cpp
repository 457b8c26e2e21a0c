// Whether amounts are in PLN, money's unit by the account's code, and money written with it.
#include "text/home_currency.h"

#include "text/format.h"

namespace {

constexpr char16_t kUnitSpace = u' ';  // formatMoney puts an ordinary space before "zł"

}  // namespace

bool isHomeCurrency(std::u16string_view code) { return code == kHomeCurrency; }

std::u16string_view moneyUnit(std::u16string_view currency) {
  return isHomeCurrency(currency) ? kZloty : currency;
}

std::u16string withCurrencyUnit(std::u16string text, std::u16string_view currency) {
  if (isHomeCurrency(currency) || !text.ends_with(kZloty)) return text;
  text.resize(text.size() - kZloty.size());
  const std::u16string_view unit = moneyUnit(currency);
  if (!unit.empty()) return text += unit;
  if (text.ends_with(kUnitSpace)) text.pop_back();
  return text;
}

std::u16string moneyText(double value, std::u16string_view currency) {
  return withCurrencyUnit(formatMoney(value), currency);
}
