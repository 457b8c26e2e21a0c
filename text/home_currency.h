#pragma once
// The home currency: the one rule for whether an account's amounts are in PLN, and money's unit by the account's code.
#include <string>
#include <string_view>

#include "text/format.h"

inline constexpr std::u16string_view kHomeCurrency = u"PLN";

// True for PLN only. An empty code is an account whose currency could not be
// recognised: its amounts are in no known unit, so not in PLN either.
bool isHomeCurrency(std::u16string_view code);

// The unit of money in the account's currency: "zł" for PLN, the code for
// another currency, and none (empty) when the currency is unknown (empty).
std::u16string_view moneyUnit(std::u16string_view currency);

// A text that formatMoney wrote ("1 234,50 zł") in the account's currency:
// its unit swapped for moneyUnit's, and with no unit at all when the currency
// is unknown. Any other text, such as a date or a symbol, is returned unchanged.
std::u16string withCurrencyUnit(std::u16string text, std::u16string_view currency);

// Money as the account's currency shows it: formatMoney's text with the
// account's unit, "1 234,50 zł", "1 234,50 EUR", or "1 234,50" when the
// currency is unknown.
std::u16string moneyText(double value, std::u16string_view currency);
