// Whole numbers in plain decimal as UTF-16 text.
#include "text/decimal_text.h"

#include <charconv>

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
