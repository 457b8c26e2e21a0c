// Quoting a text so that it stays one field of its line.
#include "text/csv_field.h"

bool csvFieldNeedsQuotes(std::u16string_view text) {
  return text.find_first_of(kCsvCharactersToQuote) != std::u16string_view::npos;
}

std::u16string csvTextField(std::u16string_view text) {
  if (!csvFieldNeedsQuotes(text)) return std::u16string(text);
  std::u16string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back(u'"');
  for (const char16_t unit : text) {
    if (unit == u'"') quoted.push_back(u'"');
    quoted.push_back(unit);
  }
  quoted.push_back(u'"');
  return quoted;
}
