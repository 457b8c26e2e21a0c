#pragma once
// The account's currency as the account block of a history sheet names it.
#include <string>
#include <string_view>

#include "text/home_currency.h"
#include "xlsx/workbook.h"

// What the account block says of the currency.
struct AccountCurrency {
  // The block has a "Currency" label in its first rows.
  bool labelled = false;
  // The code by the label, upper case; PLN without a label or with nothing by
  // it, as exports have always been read; empty when the label's cell holds
  // text that is no currency code.
  std::u16string code{kHomeCurrency};
  // That text as written, without the blanks around it; empty otherwise.
  std::u16string unrecognised;
};

// The code under the "Currency" label in the first rows, or to its right when
// the cell below holds no code (exports write the block both ways: labels over
// values, or label and value side by side over the next label). A later
// label wins.
AccountCurrency readAccountCurrency(const SheetTable& table);

// The text without the blanks (every Unicode white space) around it.
std::u16string_view withoutBlanks(std::u16string_view text);

// An active ISO 4217 alphabetic code in upper case, from a text that holds
// only that code (blanks around it and letter case aside); empty otherwise.
std::u16string currencyCode(std::u16string_view text);
