#pragma once
// The split of a fuzz input into the parts of a workbook, shared by the targets that build one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An input that starts like a ZIP archive is opened as it is.
inline bool looksLikeArchive(const std::uint8_t* data, std::size_t size) {
  return size >= 2 && data[0] == 'P' && data[1] == 'K';
}

// At most `maxParts` pieces separated by "\0\0"; the last piece takes the rest.
inline std::vector<std::string> splitParts(std::string_view text, std::size_t maxParts) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (parts.size() + 1 < maxParts) {
    const std::size_t separator = text.find(std::string_view("\0\0", 2), start);
    if (separator == std::string_view::npos) break;
    parts.emplace_back(text.substr(start, separator - start));
    start = separator + 2;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}
