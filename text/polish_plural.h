#pragma once
// The Polish plural form of a word after a count: "1 plik", "3 pliki", "5 plików".
#include <cstddef>
#include <string_view>

// Polish counts take three forms: one thing (`one`), 2–4 and every count
// ending in 2–4 except 12–14 (`few`), and every other count (`many`), 0 included.
struct PolishForms {
  std::u16string_view one;
  std::u16string_view few;
  std::u16string_view many;
};

std::u16string_view polishPlural(std::size_t count, const PolishForms& forms);
