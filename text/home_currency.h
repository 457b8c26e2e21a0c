#pragma once
// The home currency: the one rule for whether an account's amounts are in PLN, and money's unit otherwise.
#include <string>
#include <string_view>

inline constexpr std::u16string_view kHomeCurrency = u"PLN";

// True for PLN only. An empty code is an account whose currency could not be
// recognised: its amounts are in no known unit, so not in PLN either.
bool isHomeCurrency(std::u16string_view code);

// A text that formatMoney wrote ("1 234,50 zł") in the account's currency:
// unchanged for PLN, the code in place of "zł" for another currency, and with
// no unit at all when the currency is unknown (empty). Any other text, such as
// a date or a symbol, is returned unchanged.
std::u16string withCurrencyUnit(std::u16string text, std::u16string_view currency);
