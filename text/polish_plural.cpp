// The choice among the three Polish forms of a counted word.
#include "text/polish_plural.h"

std::u16string_view polishPlural(std::size_t count, const PolishForms& forms) {
  if (count == 1) return forms.one;
  const std::size_t lastDigit = count % 10;
  const std::size_t lastTwo = count % 100;
  if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14)) return forms.few;
  return forms.many;
}
