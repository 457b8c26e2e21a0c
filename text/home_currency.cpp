// Whether amounts are in PLN, and formatMoney's unit swapped for the account's.
#include "text/home_currency.h"

namespace {

constexpr std::u16string_view kZloty = u"z\u0142";
constexpr char16_t kUnitSpace = u' ';  // formatMoney puts an ordinary space before "zł"

}  // namespace

bool isHomeCurrency(std::u16string_view code) { return code == kHomeCurrency; }

std::u16string withCurrencyUnit(std::u16string text, std::u16string_view currency) {
  if (isHomeCurrency(currency) || !text.ends_with(kZloty)) return text;
  text.resize(text.size() - kZloty.size());
  if (!currency.empty()) return text += currency;
  if (text.ends_with(kUnitSpace)) text.pop_back();
  return text;
}
