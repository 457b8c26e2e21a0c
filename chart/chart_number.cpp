// Fixed-notation numbers, independent of the process locale.
#include "chart/chart_number.h"

#include <charconv>

std::u16string fixedText(double value, int decimals) {
  // Enough for every double in fixed notation with a few decimals.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::u16string(buffer, result.ptr);
}

std::u16string signedFixedText(double value, int decimals) {
  std::u16string text = fixedText(value, decimals);
  if (text.empty() || text.front() != u'-') text.insert(text.begin(), u'+');
  return text;
}
