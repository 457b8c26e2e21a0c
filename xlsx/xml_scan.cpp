#include "xlsx/xml_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "text/unicode.h"

namespace {

constexpr std::size_t kMaxElementNameLength = 61;

bool endsElementName(char c) { return c == ' ' || c == '/' || c == '>'; }

void deliver(const ElementCallback& callback, ElementMode mode, std::string_view startTag,
             std::string_view content) {
  switch (mode) {
    case ElementMode::Content: callback({}, content); break;
    case ElementMode::StartTag: callback(startTag, {}); break;
    case ElementMode::Both: callback(startTag, content); break;
  }
}

// Searches for the close pattern, remembering where a search already failed:
// a pattern absent from position p on is absent from any later position too,
// so many unclosed start tags cost one search instead of one each.
struct CloseFinder {
  std::string_view text;
  std::string_view pattern;
  std::size_t absentFrom = std::string_view::npos;

  std::size_t find(std::size_t from) {
    if (absentFrom != std::string_view::npos && from >= absentFrom) return std::string_view::npos;
    const std::size_t at = findText(text, pattern, from);
    if (at == std::string_view::npos) absentFrom = from;
    return at;
  }
};

int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#65" or "#x41" (the text between "&" and ";"). Only Unicode scalar values
// other than 0 qualify; 0 means "not a character reference".
std::uint32_t characterReference(std::string_view name) {
  if (name.size() < 2 || name[0] != '#') return 0;
  int base = 10;
  std::size_t i = 1;
  if (name[1] == 'x') {
    base = 16;
    i = 2;
  }
  if (i == name.size()) return 0;
  std::uint32_t value = 0;
  for (; i < name.size(); ++i) {
    const int digit = digitValue(name[i], base);
    if (digit < 0) return 0;
    value = value * base + digit;
    if (value > 0x10FFFF) return 0;
  }
  if (value >= 0xD800 && value <= 0xDFFF) return 0;
  return value;
}

// Appends the replacement of a named entity or character reference; false when
// `name` is neither.
bool appendEntity(std::string& out, std::string_view name) {
  if (name == "amp") {
    out.push_back('&');
  } else if (name == "lt") {
    out.push_back('<');
  } else if (name == "gt") {
    out.push_back('>');
  } else if (name == "quot") {
    out.push_back('"');
  } else if (name == "apos") {
    out.push_back('\'');
  } else if (const std::uint32_t cp = characterReference(name); cp != 0) {
    appendUtf8(out, cp);
  } else {
    return false;
  }
  return true;
}

// The first byte equal to `c` in an 8-byte word read little-endian, or 8. The
// borrow of the zero-byte test can only mark bytes above a true match, so the
// lowest marked byte is exact.
inline int firstMatchInWord(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  const std::uint64_t marks = (x - kOnes) & ~x & kHighs;
  return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

// The next `c` in [at, end): the scanner's targets are usually a few bytes
// away, so the first stretch is read a word at a time without a call; long
// stretches go to memchr.
inline const char* findByte(const char* at, const char* end, char c) {
  if constexpr (std::endian::native == std::endian::little) {
    for (int words = 0; words < 4 && end - at >= 8; ++words, at += 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      const int index = firstMatchInWord(word, c);
      if (index < 8) return at + index;
    }
  }
  if (at >= end) return nullptr;
  return static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)));
}

// The byte of a pattern that the search looks for: its last letter, since in
// sheet XML the punctuation "<", "/", ">" and the digits are everywhere and
// element-name letters are rare; a pattern without letters uses its first byte.
std::size_t anchorIndex(std::string_view pattern) {
  for (std::size_t i = pattern.size(); i-- > 0;) {
    const char c = pattern[i];
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return i;
  }
  return 0;
}

}  // namespace

std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from) {
  if (pattern.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (from >= text.size() || text.size() - from < pattern.size()) return std::string_view::npos;
  // Single-letter attribute names: the byte search alone answers.
  if (pattern.size() == 1) return findChar(text, pattern[0], from);
  const std::size_t anchor = anchorIndex(pattern);
  const char anchorByte = pattern[anchor];
  const char* const begin = text.data();
  // Occurrences start in [from, lastStart]; their anchor bytes lie in [at, end).
  const char* const end = begin + (text.size() - pattern.size()) + anchor + 1;
  const char* at = begin + from + anchor;
  while (at < end) {
    at = findByte(at, end, anchorByte);
    if (at == nullptr) return std::string_view::npos;
    const char* const start = at - anchor;
    std::size_t k = 0;
    while (k < pattern.size() && start[k] == pattern[k]) ++k;
    if (k == pattern.size()) return static_cast<std::size_t>(start - begin);
    ++at;
  }
  return std::string_view::npos;
}

std::size_t findChar(std::string_view text, char c, std::size_t from) {
  if (from >= text.size()) return std::string_view::npos;
  const char* const found = findByte(text.data() + from, text.data() + text.size(), c);
  return found == nullptr ? std::string_view::npos : static_cast<std::size_t>(found - text.data());
}

void forEachElement(std::string_view text, std::string_view name, ElementMode mode,
                    const ElementCallback& callback) {
  if (name.size() > kMaxElementNameLength) return;
  char openBuffer[kMaxElementNameLength + 1];
  char closeBuffer[kMaxElementNameLength + 3];
  openBuffer[0] = '<';
  std::memcpy(openBuffer + 1, name.data(), name.size());
  closeBuffer[0] = '<';
  closeBuffer[1] = '/';
  std::memcpy(closeBuffer + 2, name.data(), name.size());
  closeBuffer[name.size() + 2] = '>';
  const std::string_view open(openBuffer, name.size() + 1);
  CloseFinder close{text, std::string_view(closeBuffer, name.size() + 3)};

  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t start = findText(text, open, position);
    if (start == std::string_view::npos) return;
    const std::size_t afterName = start + open.size();
    if (afterName >= text.size() || !endsElementName(text[afterName])) {
      position = start + 1;
      continue;
    }
    const std::size_t tagEnd = findChar(text, '>', start);
    if (tagEnd == std::string_view::npos) return;
    const std::string_view startTag = text.substr(start, tagEnd - start + 1);
    const std::size_t contentStart = tagEnd + 1;
    if (startTag.size() >= 2 && startTag[startTag.size() - 2] == '/') {
      deliver(callback, mode, startTag, {});
      position = contentStart;
      continue;
    }
    const std::size_t closeAt = close.find(contentStart);
    if (closeAt == std::string_view::npos) {
      position = contentStart;
      continue;
    }
    deliver(callback, mode, startTag, text.substr(contentStart, closeAt - contentStart));
    position = closeAt + close.pattern.size();
  }
}

std::string_view findAttribute(std::string_view startTag, std::string_view name) {
  std::size_t from = 0;
  while (true) {
    const std::size_t at = findText(startTag, name, from);
    if (at == std::string_view::npos) return {};
    const std::size_t afterName = at + name.size();
    if (startTag.substr(afterName, 2) == "=\"") {
      const std::size_t valueStart = afterName + 2;
      const std::size_t valueEnd = findChar(startTag, '"', valueStart);
      if (valueEnd == std::string_view::npos) return {};
      return startTag.substr(valueStart, valueEnd - valueStart);
    }
    from = at + 1;
  }
}

std::string decodeXmlEntities(std::string_view bytes) {
  std::string out;
  std::size_t ampersand = bytes.find('&');
  if (ampersand == std::string_view::npos) return std::string(bytes);
  out.reserve(bytes.size());
  std::size_t copied = 0;
  // The next ";" at or after the current "&", found once and reused, so a run
  // of ampersands without semicolons is not searched again for each one.
  std::size_t semicolon = 0;
  bool semicolonKnown = false;
  while (ampersand != std::string_view::npos) {
    out.append(bytes.substr(copied, ampersand - copied));
    if (!semicolonKnown || (semicolon != std::string_view::npos && semicolon < ampersand)) {
      semicolon = bytes.find(';', ampersand);
      semicolonKnown = true;
    }
    if (semicolon != std::string_view::npos &&
        appendEntity(out, bytes.substr(ampersand + 1, semicolon - ampersand - 1))) {
      copied = semicolon + 1;
    } else {
      out.push_back('&');
      copied = ampersand + 1;
    }
    ampersand = bytes.find('&', copied);
  }
  out.append(bytes.substr(copied));
  return out;
}
