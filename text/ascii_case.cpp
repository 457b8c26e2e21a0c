// Whole-text comparison with ASCII letters folded.
#include "text/ascii_case.h"

bool equalsNoCase(std::u16string_view text, std::u16string_view other) {
  if (text.size() != other.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (foldAscii(text[i]) != foldAscii(other[i])) return false;
  }
  return true;
}
