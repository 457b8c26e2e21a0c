// Appending to the shared string table.
#include "xlsx/shared_strings.h"

#include <limits>

bool appendSharedString(SharedStrings& strings, std::u16string_view text) {
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  // Compared by subtraction, since adding the sizes could wrap a 32-bit size_t; a refused text
  // leaves the table unchanged.
  if (text.size() > kLimit - strings.units.size()) return false;
  strings.units.append(text);
  // Taken after the append: "ab" then "" gives ends 2, 2.
  strings.ends.push_back(static_cast<std::uint32_t>(strings.units.size()));
  return true;
}
