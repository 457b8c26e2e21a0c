// Cell texts and row kinds of the open-position table, one position at a time.
#include "ui/open_position_cells.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "text/format.h"
#include "ui/money_text.h"

namespace {

// Enough for every double in fixed notation (309 digits before the point, 324 after).
constexpr std::size_t kFixedBufferSize = 400;

}  // namespace

double marketValue(const OpenPosition& p) { return p.volume * p.marketPrice; }

std::u16string plainNumberText(double value, int minDecimals) {
  if (value == 0) value = 0;  // -0 to +0
  char buffer[kFixedBufferSize];
  const auto result =
      std::to_chars(buffer, buffer + kFixedBufferSize, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return {};
  std::u16string text;
  int decimals = -1;  // -1: no point yet
  for (const char* c = buffer; c != result.ptr; ++c) {
    if (*c == '.') {
      text.push_back(u',');
      decimals = 0;
      continue;
    }
    text.push_back(static_cast<char16_t>(*c));
    if (decimals >= 0) ++decimals;
  }
  // Infinity and NaN are written as words, which must not get a comma and zeros.
  if (!std::isfinite(value) || minDecimals <= 0) return text;
  if (decimals < 0) {
    text.push_back(u',');
    decimals = 0;
  }
  for (; decimals < minDecimals; ++decimals) text.push_back(u'0');
  return text;
}

// Prices keep all their decimals and show at least two, the volume only those it needs, and the
// amounts go through moneyText for the account's currency. An unknown column gives an empty text.
std::u16string openPositionCellText(const OpenPosition& p, std::size_t column,
                                    std::u16string_view currency) {
  switch (column) {
    case 0: return p.symbol;
    case 1: return p.type;
    case 2: return plainNumberText(p.volume, 0);
    case 3: return formatDate(p.year, p.month, p.day);
    case 4: return plainNumberText(p.openPrice, 2);
    case 5: return plainNumberText(p.marketPrice, 2);
    case 6: return moneyText(p.purchaseValue, currency);
    case 7: return moneyText(marketValue(p), currency);
    case 8: return moneyText(p.commission, currency);
    case 9: return moneyText(p.swap, currency);
    case 10: return moneyText(p.grossPnl, currency);
    default: return {};
  }
}

RowKind openPositionRowKind(const OpenPosition& p) { return rowKindOf(p.grossPnl); }
