#pragma once
// ASCII letter case, folded the one way that keywords, settings and message texts are compared.
#include <string_view>

// A capital ASCII letter as its small form; every other code unit as it is.
// Branch-free: the type and symbol tests run it for every character.
constexpr char16_t foldAscii(char16_t c) {
  return static_cast<char16_t>(c + (static_cast<unsigned>(c - u'A') < 26u ? 32 : 0));
}

// The same for a byte of UTF-8 or ASCII text (part names, tag and attribute words).
constexpr char foldAscii(char c) {
  return static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26u ? 32 : 0));
}

// A small ASCII letter as its capital; every other code unit as it is.
constexpr char16_t upperAscii(char16_t c) {
  return static_cast<char16_t>(c - (static_cast<unsigned>(c - u'a') < 26u ? 32 : 0));
}

// Whether the two texts are equal once their ASCII letters are folded.
bool equalsNoCase(std::u16string_view text, std::u16string_view other);
