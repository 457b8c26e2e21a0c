// Finds the account's currency code next to its label in the account block.
#include "statement/account_currency.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "text/ascii_case.h"

namespace {

// The label is looked for where Balance and Equity are: the export's account block.
constexpr std::size_t kBlockRowsScanned = 10;

// The alphabetic codes of ISO 4217's list of current currencies and funds
// (2025), sorted for a binary search. XTS (for testing) and XXX (no currency)
// are left out: they name no money an account could be kept in.
constexpr std::array<std::u16string_view, 179> kIsoCurrencyCodes = {
    u"AED", u"AFN", u"ALL", u"AMD", u"ANG", u"AOA", u"ARS", u"AUD", u"AWG", u"AZN", u"BAM", u"BBD",
    u"BDT", u"BGN", u"BHD", u"BIF", u"BMD", u"BND", u"BOB", u"BOV", u"BRL", u"BSD", u"BTN", u"BWP",
    u"BYN", u"BZD", u"CAD", u"CDF", u"CHE", u"CHF", u"CHW", u"CLF", u"CLP", u"CNY", u"COP", u"COU",
    u"CRC", u"CUC", u"CUP", u"CVE", u"CZK", u"DJF", u"DKK", u"DOP", u"DZD", u"EGP", u"ERN", u"ETB",
    u"EUR", u"FJD", u"FKP", u"GBP", u"GEL", u"GHS", u"GIP", u"GMD", u"GNF", u"GTQ", u"GYD", u"HKD",
    u"HNL", u"HTG", u"HUF", u"IDR", u"ILS", u"INR", u"IQD", u"IRR", u"ISK", u"JMD", u"JOD", u"JPY",
    u"KES", u"KGS", u"KHR", u"KMF", u"KPW", u"KRW", u"KWD", u"KYD", u"KZT", u"LAK", u"LBP", u"LKR",
    u"LRD", u"LSL", u"LYD", u"MAD", u"MDL", u"MGA", u"MKD", u"MMK", u"MNT", u"MOP", u"MRU", u"MUR",
    u"MVR", u"MWK", u"MXN", u"MXV", u"MYR", u"MZN", u"NAD", u"NGN", u"NIO", u"NOK", u"NPR", u"NZD",
    u"OMR", u"PAB", u"PEN", u"PGK", u"PHP", u"PKR", u"PLN", u"PYG", u"QAR", u"RON", u"RSD", u"RUB",
    u"RWF", u"SAR", u"SBD", u"SCR", u"SDG", u"SEK", u"SGD", u"SHP", u"SLE", u"SLL", u"SOS", u"SRD",
    u"SSP", u"STN", u"SVC", u"SYP", u"SZL", u"THB", u"TJS", u"TMT", u"TND", u"TOP", u"TRY", u"TTD",
    u"TWD", u"TZS", u"UAH", u"UGX", u"USD", u"USN", u"UYI", u"UYU", u"UYW", u"UZS", u"VED", u"VES",
    u"VND", u"VUV", u"WST", u"XAF", u"XAG", u"XAU", u"XBA", u"XBB", u"XBC", u"XBD", u"XCD", u"XCG",
    u"XDR", u"XOF", u"XPD", u"XPF", u"XPT", u"XSU", u"XUA", u"YER", u"ZAR", u"ZMW", u"ZWG",
};
static_assert(std::is_sorted(kIsoCurrencyCodes.begin(), kIsoCurrencyCodes.end()));

bool isWhiteSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u0085' || c == u'\u00A0' ||
         c == u'\u1680' || (c >= u'\u2000' && c <= u'\u200B') || c == u'\u2028' ||
         c == u'\u2029' || c == u'\u202F' || c == u'\u205F' || c == u'\u3000' || c == u'\uFEFF';
}

}  // namespace

std::u16string_view withoutBlanks(std::u16string_view text) {
  while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

std::u16string_view textAt(const SheetTable& table, std::size_t row, std::size_t column) {
  if (row >= table.size() || column >= table[row].size()) return {};
  return table[row][column].text;
}

struct CellPlace {
  std::size_t row = 0;
  std::size_t column = 0;
};

// A later label wins, as for the account figures, so only the last one counts.
std::optional<CellPlace> lastCurrencyLabel(const SheetTable& table) {
  std::optional<CellPlace> last;
  const std::size_t rowLimit = std::min(table.size(), kBlockRowsScanned);
  for (std::size_t i = 0; i < rowLimit; ++i) {
    for (std::size_t j = 0; j < table[i].size(); ++j) {
      if (table[i][j].text == u"Currency") last = CellPlace{i, j};
    }
  }
  return last;
}

// The label's row holds nothing but the label and the cell to its right: the
// block that sets label and value side by side.
bool holdsOnlyLabelAndValue(const SheetRow& row, std::size_t labelColumn) {
  for (std::size_t j = 0; j < row.size(); ++j) {
    if (j == labelColumn || j == labelColumn + 1) continue;
    if (!withoutBlanks(row[j].text).empty()) return false;
  }
  return true;
}

// Of the two cells by the label, neither a code, the one that holds text; when
// both do, the one in the value's place of the block's layout, so that the
// warning quotes the value rather than the next label.
std::u16string_view unrecognisedValue(const SheetTable& table, CellPlace label) {
  const std::u16string_view below = withoutBlanks(textAt(table, label.row + 1, label.column));
  const std::u16string_view right = withoutBlanks(textAt(table, label.row, label.column + 1));
  if (below.empty() || right.empty()) return below.empty() ? right : below;
  return holdsOnlyLabelAndValue(table[label.row], label.column) ? right : below;
}

}  // namespace

std::u16string currencyCode(std::u16string_view text) {
  text = withoutBlanks(text);
  if (text.size() != 3) return {};
  std::u16string code;
  for (const char16_t c : text) code.push_back(upperAscii(c));
  if (!std::binary_search(kIsoCurrencyCodes.begin(), kIsoCurrencyCodes.end(), std::u16string_view(code)))
    return {};
  return code;
}

AccountCurrency readAccountCurrency(const SheetTable& table) {
  AccountCurrency currency;
  const std::optional<CellPlace> label = lastCurrencyLabel(table);
  if (!label) return currency;
  currency.labelled = true;
  std::u16string code = currencyCode(textAt(table, label->row + 1, label->column));
  if (code.empty()) code = currencyCode(textAt(table, label->row, label->column + 1));
  if (!code.empty()) {
    currency.code = std::move(code);
    return currency;
  }
  currency.unrecognised = std::u16string(unrecognisedValue(table, *label));
  // Nothing by the label at all: read as PLN, like a block without the label.
  if (!currency.unrecognised.empty()) currency.code.clear();
  return currency;
}
