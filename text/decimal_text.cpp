// Numbers in plain decimal as UTF-16 text, whole ones and doubles read back exactly.
#include "text/decimal_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

// Widens the ASCII digits from to_chars one by one and appends them after whatever the caller's
// string already holds.
void appendDecimal(std::u16string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so it fits.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (const char* p = digits; p != end; ++p) out.push_back(static_cast<char16_t>(*p));
}

std::u16string decimalText(std::int64_t value) {
  std::u16string out;
  appendDecimal(out, value);
  return out;
}

namespace {

// Enough for every double in fixed notation (309 digits before the point, 324 after).
constexpr std::size_t kFixedBufferSize = 400;

}  // namespace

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
  if (!std::isfinite(value) || minDecimals <= 0) return text;
  if (decimals < 0) {
    text.push_back(u',');
    decimals = 0;
  }
  for (; decimals < minDecimals; ++decimals) text.push_back(u'0');
  return text;
}
