#pragma once
// The account's currency as the account block of the closed-position sheet names it.
#include <string>
#include <string_view>

#include "xlsx/workbook.h"

inline constexpr std::u16string_view kHomeCurrency = u"PLN";

// The code under the "Currency" label in the first rows, or to its right when
// the cell below holds no code (exports write the block both ways: labels over
// values, or label and value side by side over the next label). Upper case;
// "PLN" when there is no label or no code by it.
std::u16string readAccountCurrency(const SheetTable& table);

// Three ASCII letters, ignoring blanks around them, in upper case; empty when
// the text is no currency code.
std::u16string currencyCode(std::u16string_view text);
