// Part bytes to UTF-8 text: UTF-16 parts, marked by their byte order mark, are converted.
#include "xlsx/part_text.h"

#include <new>
#include <utility>

#include "text/unicode.h"

namespace {

// The code units of UTF-16 bytes after their byte order mark; an odd last
// byte is a unit cut short and reads as U+FFFD.
std::u16string utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2 + 1);
  std::size_t i = 2;
  for (; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(bigEndian ? static_cast<char16_t>(first << 8 | second)
                              : static_cast<char16_t>(second << 8 | first));
  }
  if (i < bytes.size()) units.push_back(u'\uFFFD');
  return units;
}

std::string partTextFromBytes(std::string bytes) {
  if (bytes.size() >= 2) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (first == 0xFF && second == 0xFE) return wideToUtf8(utf16Units(bytes, false));
    if (first == 0xFE && second == 0xFF) return wideToUtf8(utf16Units(bytes, true));
  }
  return bytes;
}

}  // namespace

ReadFault readPartText(const ZipArchive& archive, std::string_view name, std::string& text) {
  std::string bytes;
  const ReadFault fault = archive.extractPart(name, bytes);
  if (fault != ReadFault::None) return fault;
  try {
    text = partTextFromBytes(std::move(bytes));
    return ReadFault::None;
  } catch (const std::bad_alloc&) {
    return ReadFault::OutOfMemory;  // a UTF-16 part too large to convert is unreadable
  }
}
