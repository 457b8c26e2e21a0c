#pragma once
// The shared string table: every text end to end in one buffer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One buffer, so that countless short items take little more memory than their characters.
struct SharedStrings {
  std::u16string units;
  std::vector<std::uint32_t> ends;  // where each text ends in `units`

  std::size_t size() const { return ends.size(); }
  bool empty() const { return ends.empty(); }
  std::u16string_view operator[](std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends[index - 1];
    return std::u16string_view(units).substr(start, ends[index] - start);
  }
};

// False when the table would pass the 4 G code units its ends can count.
bool appendSharedString(SharedStrings& strings, std::u16string_view text);
