#pragma once
// Money as the window shows it for the account's currency.
#include <string>
#include <string_view>

// formatMoney's text, with the currency code in place of "zł" when the account
// is not in PLN ("1 234,50 EUR"); an empty code counts as PLN.
std::u16string moneyText(double value, std::u16string_view currency);

// A text that formatMoney wrote, with the currency code in place of "zł" when
// the account is not in PLN; any other text, or a PLN account, unchanged.
std::u16string withCurrencyUnit(std::u16string text, std::u16string_view currency);
