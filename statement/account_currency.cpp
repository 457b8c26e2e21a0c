// Finds the account's currency code next to its label in the account block.
#include "statement/account_currency.h"

#include <algorithm>
#include <cstddef>

#include "text/ascii_case.h"

namespace {

// The label is looked for where Balance and Equity are: the export's account block.
constexpr std::size_t kBlockRowsScanned = 10;

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; }

bool isAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

std::u16string codeAt(const SheetTable& table, std::size_t row, std::size_t column) {
  if (row >= table.size() || column >= table[row].size()) return {};
  return currencyCode(table[row][column].text);
}

}  // namespace

std::u16string currencyCode(std::u16string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (text.size() != 3 || !std::all_of(text.begin(), text.end(), isAsciiLetter)) return {};
  std::u16string code;
  for (const char16_t c : text) code.push_back(upperAscii(c));
  return code;
}

std::u16string readAccountCurrency(const SheetTable& table) {
  std::u16string currency(kHomeCurrency);
  const std::size_t rowLimit = std::min(table.size(), kBlockRowsScanned);
  for (std::size_t i = 0; i < rowLimit; ++i) {
    const SheetRow& row = table[i];
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (row[j].text != u"Currency") continue;
      // A later label wins, as for the account figures.
      std::u16string code = codeAt(table, i + 1, j);
      if (code.empty()) code = codeAt(table, i, j + 1);
      currency = code.empty() ? std::u16string(kHomeCurrency) : code;
    }
  }
  return currency;
}
