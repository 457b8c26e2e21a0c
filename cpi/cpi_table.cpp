// The built-in table's helpers: the largest year and the completion of fetched figures.
#include "cpi/cpi_table.h"

#include <algorithm>

// Scans the entries linearly, so neither the year search nor the completion needs sorted input,
// and the completion edits the caller's vector in place.
std::int32_t largestCpiYear(const std::vector<CpiEntry>& entries) {
  std::int32_t largest = 0;
  for (const CpiEntry& entry : entries) largest = std::max(largest, entry.year);
  return largest;
}

namespace {

bool hasYear(const std::vector<CpiEntry>& entries, std::int32_t year) {
  return std::any_of(entries.begin(), entries.end(),
                     [year](const CpiEntry& entry) { return entry.year == year; });
}

}  // namespace

void completeWithBuiltInCpi(std::vector<CpiEntry>& entries) {
  for (const CpiEntry& row : kBuiltInCpi) {
    // Fetched rows win: with 2024 present, the built-in 0.036 is not added.
    if (!hasYear(entries, row.year)) entries.push_back(row);
  }
  // Built-in rows were appended last, so 2024, 2005 becomes 2005, 2024.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const CpiEntry& a, const CpiEntry& b) { return a.year < b.year; });
}
