// The XML text tools: the element scanner, attribute lookup, character data and entity decoding.
#include "xlsx/xml_scan.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/unicode.h"
#include "xlsx/byte_search.h"

namespace {

constexpr std::size_t kMaxElementNameLength = 61;
constexpr std::size_t npos = std::string_view::npos;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool endsElementName(char c) { return isXmlSpace(c) || c == '/' || c == '>'; }

void deliver(const ElementCallback& callback, ElementMode mode, std::string_view startTag,
             std::string_view content) {
  switch (mode) {
    case ElementMode::Content: callback({}, content); break;
    case ElementMode::StartTag: callback(startTag, {}); break;
    case ElementMode::Both: callback(startTag, content); break;
  }
}

// The answer of the last search of one kind: a search from `from` that found
// `at` gives the same answer from any position up to `at`, and one that found
// nothing gives nothing from any later position. Scans that step back or
// repeat a search thus never pass over the same text twice.
struct SearchMemo {
  // Nothing remembered yet: no position lies in [npos, 0].
  std::size_t from = npos;
  std::size_t at = 0;

  // An answer of npos stands for "beyond every position", so one range test
  // covers both kinds of answer.
  bool answers(std::size_t position) const { return position >= from && position <= at; }
  std::size_t remember(std::size_t position, std::size_t found) {
    from = position;
    at = found;
    return found;
  }
};

// The position of "<" + `mark` at or after `from` (the mark byte is rare in
// sheet XML, the "<" everywhere, so the mark is searched for).
std::size_t findMarked(std::string_view text, char mark, std::size_t from) {
  std::size_t at = from + 1;
  while (true) {
    at = findChar(text, mark, at);
    if (at == npos) return npos;
    if (text[at - 1] == '<') return at - 1;
    ++at;
  }
}

// Where the comment, CDATA section, processing instruction or declaration
// starting at `at` ends (the position after it); npos when it runs to the
// end of the text, which then holds nothing more to scan.
std::size_t skipMarkup(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  std::string_view terminator = ">";
  std::size_t opening = 2;
  if (rest.starts_with("<!--")) {
    terminator = "-->";
    opening = 4;
  } else if (rest.starts_with("<![CDATA[")) {
    terminator = "]]>";
    opening = 9;
  } else if (rest.starts_with("<?")) {
    terminator = "?>";
  }
  const std::size_t end = findText(text, terminator, at + opening);
  return end == npos ? npos : end + terminator.size();
}

// What a byte is to the start-tag readers, looked up in one table because
// start tags are read byte by byte and make up much of a sheet.
enum class TagByte : std::uint8_t { Name, Space, Quote, Equals, TagEnd, Other };

constexpr std::array<TagByte, 256> makeTagByteTable() {
  std::array<TagByte, 256> table{};
  for (TagByte& entry : table) entry = TagByte::Name;
  for (const char c : {' ', '\t', '\r', '\n'})
    table[static_cast<unsigned char>(c)] = TagByte::Space;
  table['"'] = TagByte::Quote;
  table['\''] = TagByte::Quote;
  table['='] = TagByte::Equals;
  table['>'] = TagByte::TagEnd;
  table['/'] = TagByte::Other;
  table['<'] = TagByte::Other;
  return table;
}

constexpr std::array<TagByte, 256> kTagBytes = makeTagByteTable();

TagByte tagByte(char c) { return kTagBytes[static_cast<unsigned char>(c)]; }

// The position after the quoted value that starts at `from`, or npos when
// it does not close. Values are short: a plain loop beats a search call.
std::size_t skipQuoted(std::string_view text, std::size_t from) {
  const char quote = text[from];
  for (std::size_t i = from + 1; i < text.size(); ++i) {
    if (text[i] == quote) return i + 1;
  }
  return npos;
}

// The ">" that ends a start tag whose name ends at `from`, passing over quoted
// attribute values (which may hold ">"); npos when the tag does not end.
std::size_t findTagEnd(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    const TagByte kind = tagByte(text[i]);
    if (kind == TagByte::TagEnd) return i;
    if (kind == TagByte::Quote) {
      i = skipQuoted(text, i);
      if (i == npos) return npos;
      --i;
    }
  }
  return npos;
}

// Element prefixes are short: one longer than this is not looked for, which
// also bounds the look back from a local name to the "<" before it.
constexpr std::size_t kMaxPrefixLength = 64;

bool isPrefixByte(char c) { return c != ':' && tagByte(c) == TagByte::Name; }

// The names to scan for when no namespace is asked for: the name as written.
const NamespacePrefixes kUnprefixedOnly{};

// One pass over a text for the elements of one local name under the wanted
// prefixes. Every search remembers its last answer (see SearchMemo), so the
// scan is linear on any input.
struct ElementScanner {
  std::string_view text;
  std::string_view name;
  const NamespacePrefixes* namespaces = &kUnprefixedOnly;
  std::size_t position = 0;
  SearchMemo openMemo, closeMemo, bangMemo, questionMemo, markupMemo, elementEndMemo;

  bool wantedPrefix(std::string_view prefix) const {
    for (const std::string& wanted : namespaces->prefixes) {
      if (wanted == prefix) return true;
    }
    return false;
  }

  // The "<" (for a close tag the "</") before the qualified name whose local
  // part starts at `at`, when its prefix is a wanted one; npos otherwise.
  std::size_t tagStartBefore(std::size_t at, bool closeTag) const {
    // The usual case first: an unprefixed start tag.
    if (!closeTag && at > 0 && text[at - 1] == '<') return namespaces->unprefixed ? at - 1 : npos;
    std::size_t nameStart = at;
    if (at > 0 && text[at - 1] == ':') {
      const std::size_t colon = at - 1;
      const std::size_t limit = colon > kMaxPrefixLength ? colon - kMaxPrefixLength : 0;
      std::size_t i = colon;
      while (i > limit && isPrefixByte(text[i - 1])) --i;
      if (i == colon || !wantedPrefix(text.substr(i, colon - i))) return npos;
      nameStart = i;
    } else if (!namespaces->unprefixed) {
      return npos;
    }
    if (closeTag) {
      if (nameStart < 2 || text[nameStart - 1] != '/' || text[nameStart - 2] != '<') return npos;
      return nameStart - 2;
    }
    if (nameStart < 1 || text[nameStart - 1] != '<') return npos;
    return nameStart - 1;
  }

  // "<name" or "<prefix:name", followed by white space, "/" or ">".
  std::size_t findOpen(std::size_t from) {
    if (openMemo.answers(from)) return openMemo.at;
    std::size_t at = from;
    std::size_t found = npos;
    while (true) {
      at = findText(text, name, at);
      if (at == npos) break;
      const std::size_t afterName = at + name.size();
      if (afterName < text.size() && endsElementName(text[afterName])) {
        const std::size_t start = tagStartBefore(at, false);
        if (start != npos && start >= from) {
          found = start;
          break;
        }
      }
      ++at;
    }
    return openMemo.remember(from, found);
  }

  // "</name" or "</prefix:name", optional white space, ">".
  std::size_t findClose(std::size_t from) {
    if (closeMemo.answers(from)) return closeMemo.at;
    std::size_t at = from;
    std::size_t found = npos;
    while (true) {
      at = findText(text, name, at);
      if (at == npos) break;
      const std::size_t start = tagStartBefore(at, true);
      if (start != npos && start >= from && tagEndAfterName(at + name.size()) != npos) {
        found = start;
        break;
      }
      ++at;
    }
    return closeMemo.remember(from, found);
  }

  // The position after a close tag whose name ends at `afterName`: optional
  // white space and ">"; npos when no such end follows.
  std::size_t tagEndAfterName(std::size_t afterName) const {
    std::size_t i = afterName;
    while (i < text.size() && isXmlSpace(text[i])) ++i;
    return i < text.size() && text[i] == '>' ? i + 1 : npos;
  }

  // The position after the close tag that findClose found at `at`.
  std::size_t closeEnd(std::size_t at) const {
    std::size_t i = at + 2;
    while (i < text.size() && tagByte(text[i]) == TagByte::Name) ++i;
    return tagEndAfterName(i);
  }

  // The next "<!" or "<?". The nearer of the two answers holds for every
  // position up to it, so it is remembered as well and asked first.
  std::size_t findMarkup(std::size_t from) {
    if (markupMemo.answers(from)) return markupMemo.at;
    const std::size_t bang =
        bangMemo.answers(from) ? bangMemo.at : bangMemo.remember(from, findMarked(text, '!', from));
    const std::size_t question = questionMemo.answers(from)
                                     ? questionMemo.at
                                     : questionMemo.remember(from, findMarked(text, '?', from));
    return markupMemo.remember(from, std::min(bang, question));
  }

  // The close tag of the element whose content starts at `contentStart`: the
  // first one outside comments, CDATA sections and processing instructions.
  std::size_t findElementEnd(std::size_t contentStart) {
    if (elementEndMemo.answers(contentStart)) return elementEndMemo.at;
    std::size_t from = contentStart;
    std::size_t found = npos;
    while (true) {
      const std::size_t candidate = findClose(from);
      if (candidate == npos) break;
      const std::size_t markup = findMarkup(from);
      if (markup > candidate) {
        found = candidate;
        break;
      }
      from = skipMarkup(text, markup);
      if (from == npos) break;
    }
    return elementEndMemo.remember(contentStart, found);
  }

  bool next(XmlElement& element) {
    while (position < text.size()) {
      const std::size_t start = findOpen(position);
      if (start == npos) return false;
      const std::size_t markup = findMarkup(position);
      if (markup < start) {
        position = skipMarkup(text, markup);
        if (position == npos) return false;
        continue;
      }
      // The name holds no quote or ">", so the tag's end is searched from it.
      const std::size_t tagEnd = findTagEnd(text, start + 1);
      if (tagEnd == npos) return false;
      element.startTag = text.substr(start, tagEnd - start + 1);
      const std::size_t contentStart = tagEnd + 1;
      if (text[tagEnd - 1] == '/') {
        element.content = {};
        position = contentStart;
        return true;
      }
      const std::size_t closeAt = findElementEnd(contentStart);
      if (closeAt == npos) {
        // No close tag: the element is passed over and its content scanned on.
        position = contentStart;
        continue;
      }
      element.content = text.substr(contentStart, closeAt - contentStart);
      position = closeEnd(closeAt);
      return true;
    }
    return false;
  }
};

// Sets up a scanner for `name` over `text`; false for a name that finds
// nothing (empty, or too long to look for).
bool startScanner(ElementScanner& scanner, std::string_view text, std::string_view name,
                  const NamespacePrefixes& namespaces) {
  if (name.empty() || name.size() > kMaxElementNameLength) return false;
  scanner.text = text;
  scanner.name = name;
  scanner.namespaces = &namespaces;
  return true;
}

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
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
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

// Attribute names are a letter or two: a loop beats a call to memcmp.
bool sameBytes(std::string_view name, const char* bytes, std::size_t length) {
  if (name.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (name[i] != bytes[i]) return false;
  }
  return true;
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
    at = findByteIn(at, end, anchorByte);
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
  const char* const found = findByteIn(text.data() + from, text.data() + text.size(), c);
  return found == nullptr ? std::string_view::npos : static_cast<std::size_t>(found - text.data());
}

void forEachElement(std::string_view text, std::string_view localName,
                    const NamespacePrefixes& namespaces, ElementMode mode,
                    const ElementCallback& callback) {
  ElementScanner scanner;
  if (!startScanner(scanner, text, localName, namespaces)) return;
  XmlElement element;
  while (scanner.next(element)) deliver(callback, mode, element.startTag, element.content);
}

void forEachElement(std::string_view text, std::string_view name, ElementMode mode,
                    const ElementCallback& callback) {
  forEachElement(text, name, kUnprefixedOnly, mode, callback);
}

bool findFirstElement(std::string_view text, std::string_view localName,
                      const NamespacePrefixes& namespaces, XmlElement& element) {
  ElementScanner scanner;
  return startScanner(scanner, text, localName, namespaces) && scanner.next(element);
}

bool findFirstElement(std::string_view text, std::string_view name, XmlElement& element) {
  return findFirstElement(text, name, kUnprefixedOnly, element);
}

// Attributes are read as the format writes them: each name after white space,
// then "=" (white space around it allowed) and a value in single or double
// quotes. A name glued to the previous value, a name without "=", and an
// unquoted value are passed over.
void findAttributes(std::string_view startTag, std::span<AttributeQuery> queries) {
  for (AttributeQuery& query : queries) query.value = {};
  if (startTag.empty()) return;
  // Raw pointers: this runs for every cell, and the loops stay tight.
  const char* at = startTag.data() + 1;
  const char* const end = startTag.data() + startTag.size();
  const auto skipName = [end](const char* from) {
    while (from < end && tagByte(*from) == TagByte::Name) ++from;
    return from;
  };
  const auto skipSpaces = [end](const char* from) {
    while (from < end && tagByte(*from) == TagByte::Space) ++from;
    return from;
  };
  const auto closingQuote = [&](const char* quote) {
    for (const char* p = quote + 1; p < end; ++p) {
      if (*p == *quote) return p;
    }
    return end;
  };
  std::size_t unanswered = queries.size();
  at = skipName(at);  // the element name
  while (unanswered > 0) {
    const char* const spaces = at;
    at = skipSpaces(at);
    if (at == end) return;
    const bool afterSpace = at != spaces;
    const TagByte kind = tagByte(*at);
    if (kind == TagByte::Quote) {  // a stray value
      at = closingQuote(at);
      if (at == end) return;
      ++at;
      continue;
    }
    if (kind != TagByte::Name) {
      ++at;
      continue;
    }
    const char* const nameStart = at;
    at = skipName(at);
    const std::size_t nameLength = static_cast<std::size_t>(at - nameStart);
    const char* const equals = skipSpaces(at);
    if (equals == end || *equals != '=') continue;
    const char* const quote = skipSpaces(equals + 1);
    if (quote == end || tagByte(*quote) != TagByte::Quote) {
      at = quote;  // an unquoted value is read as text glued to the "="
      continue;
    }
    const char* const valueEnd = closingQuote(quote);
    if (valueEnd == end) return;
    if (afterSpace) {
      for (AttributeQuery& query : queries) {
        if (query.value.data() == nullptr && sameBytes(query.name, nameStart, nameLength)) {
          query.value = std::string_view(quote + 1, static_cast<std::size_t>(valueEnd - quote - 1));
          --unanswered;
        }
      }
    }
    at = valueEnd + 1;
  }
}

std::string_view findAttribute(std::string_view startTag, std::string_view name) {
  AttributeQuery query{name, {}};
  findAttributes(startTag, std::span<AttributeQuery>(&query, 1));
  return query.value;
}

std::string decodeXmlEntities(std::string_view bytes) {
  std::string out;
  std::size_t ampersand = findChar(bytes, '&');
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
      semicolon = findChar(bytes, ';', ampersand);
      semicolonKnown = true;
    }
    if (semicolon != std::string_view::npos &&
        appendEntity(out, bytes.substr(ampersand + 1, semicolon - ampersand - 1))) {
      copied = semicolon + 1;
    } else {
      out.push_back('&');
      copied = ampersand + 1;
    }
    ampersand = findChar(bytes, '&', copied);
  }
  out.append(bytes.substr(copied));
  return out;
}

namespace {

// CR LF and a lone CR become LF, as an XML reader sees the text.
void appendWithLineEnds(std::string& out, std::string_view raw) {
  std::size_t copied = 0;
  std::size_t cr = findChar(raw, '\r');
  while (cr != npos) {
    out.append(raw.substr(copied, cr - copied));
    out.push_back('\n');
    copied = cr + 1;
    if (copied < raw.size() && raw[copied] == '\n') ++copied;
    cr = findChar(raw, '\r', copied);
  }
  out.append(raw.substr(copied));
}

}  // namespace

std::string characterData(std::string_view content, bool decodeEntities) {
  // Line ends are read before references are replaced: "&#13;" is a CR.
  const auto plain = [decodeEntities](std::string_view run) {
    if (findChar(run, '\r') == npos) {
      return decodeEntities ? decodeXmlEntities(run) : std::string(run);
    }
    std::string lines;
    appendWithLineEnds(lines, run);
    return decodeEntities ? decodeXmlEntities(lines) : lines;
  };
  std::size_t markup = findChar(content, '<');
  if (markup == npos) return plain(content);
  std::string out;
  out.reserve(content.size());
  std::size_t copied = 0;
  while (markup != npos) {
    out += plain(content.substr(copied, markup - copied));
    const std::string_view rest = content.substr(markup);
    if (rest.starts_with("<![CDATA[")) {
      const std::size_t end = findText(content, "]]>", markup + 9);
      const std::size_t textEnd = end == npos ? content.size() : end;
      appendWithLineEnds(out, content.substr(markup + 9, textEnd - markup - 9));
      copied = end == npos ? content.size() : end + 3;
    } else if (rest.starts_with("<!--") || rest.starts_with("<?")) {
      const std::size_t end = skipMarkup(content, markup);
      copied = end == npos ? content.size() : end;
    } else {
      out.push_back('<');
      copied = markup + 1;
    }
    markup = findChar(content, '<', copied);
  }
  out += plain(content.substr(copied));
  return out;
}
