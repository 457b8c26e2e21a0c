#pragma once
// Money as the window shows it for the account's currency.
#include <string>
#include <string_view>

#include "text/home_currency.h"

// formatMoney's text in the account's currency (see withCurrencyUnit):
// "1 234,50 zł", "1 234,50 EUR", or "1 234,50" when the currency is unknown.
std::u16string moneyText(double value, std::u16string_view currency);
