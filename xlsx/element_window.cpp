// A window over XML arriving in pieces that hands out complete elements in document order.
#include "xlsx/element_window.h"

#include <algorithm>

#include "xlsx/xml_namespaces.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// "<!" or "<?" from `from` on; the XML declaration at the head of the part
// (after a byte order mark) is the one allowed. The marks are rare in sheet
// XML and "<" is everywhere, so the marks are searched for.
bool holdsMarkup(const ElementWindow& window, std::size_t from) {
  const std::string_view text = window.text;
  for (const char mark : {'!', '?'}) {
    for (std::size_t at = findChar(text, mark, from + 1); at != npos; at = findChar(text, mark, at + 1)) {
      if (text[at - 1] != '<') continue;
      const std::size_t lessThan = at - 1;
      if (mark == '?' && window.streamOffset + lessThan <= 3) {
        const std::string_view rest = text.substr(lessThan);
        if (rest.starts_with("<?xml")) continue;
        if (std::string_view("<?xml").starts_with(rest)) continue;  // looked at again with the next piece
      }
      return true;
    }
  }
  return false;
}

bool looksUtf16(std::string_view head) {
  if (head.size() < 2) return false;
  const auto first = static_cast<unsigned char>(head[0]);
  const auto second = static_cast<unsigned char>(head[1]);
  return (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
}

// The head is whole once the value of its last namespace declaration has
// closed and the element's name follows.
bool headComplete(const ElementWindow& window) {
  const std::string_view text = window.text;
  std::size_t from = 0;
  const std::size_t lastDeclaration = text.rfind("xmlns");
  if (lastDeclaration != npos) {
    const std::size_t quote = text.find_first_of("\"'", lastDeclaration);
    if (quote == npos) return false;
    const std::size_t close = text.find(text[quote], quote + 1);
    if (close == npos) return false;
    from = close + 1;
  }
  return findText(text, window.name, from) != npos;
}

// The namespaces are read from the head once it is whole; later
// declarations are then unsupported.
bool readHead(ElementWindow& window, bool final) {
  const std::string_view text = window.text;
  if (looksUtf16(text)) return false;
  if (!final && !headComplete(window)) return true;  // wait for more
  window.namespaces = findNamespacePrefixes(text, {window.namespaceUris[0], window.namespaceUris[1]});
  window.headRead = true;
  return true;
}

// Bytes of the checks that a pattern cut by the end of the text may need again.
constexpr std::size_t kCheckOverlap = 5;

// "xmlns" from `from` on, found by its "x", which sheet XML rarely holds.
bool holdsDeclaration(std::string_view text, std::size_t from) {
  for (std::size_t at = findChar(text, 'x', from); at != npos; at = findChar(text, 'x', at + 1)) {
    if (text.substr(at, 5) == "xmlns") return true;
  }
  return false;
}

bool passesChecks(ElementWindow& window) {
  const std::size_t from = window.scannedTo;
  if (holdsMarkup(window, from)) return false;
  if (window.headRead && holdsDeclaration(window.text, from)) return false;
  return true;
}

constexpr std::size_t kMaxPrefixLength = 64;

bool isPrefixByte(char c) {
  return !isXmlSpace(c) && c != ':' && c != '"' && c != '\'' && c != '=' && c != '>' && c != '/' && c != '<';
}

bool wantedPrefix(const NamespacePrefixes& namespaces, std::string_view prefix) {
  return std::find(namespaces.prefixes.begin(), namespaces.prefixes.end(), prefix) !=
         namespaces.prefixes.end();
}

// The end of a close tag of the wanted element whose name starts at `at`, as
// the element scanner recognises one; npos when it is none.
std::size_t closeTagEnd(const ElementWindow& window, std::size_t at) {
  const std::string_view text = window.text;
  std::size_t i = at + window.name.size();
  while (i < text.size() && isXmlSpace(text[i])) ++i;
  if (i >= text.size() || text[i] != '>') return npos;
  if (at >= 2 && text[at - 1] == '/' && text[at - 2] == '<') return window.namespaces.unprefixed ? i + 1 : npos;
  if (at == 0 || text[at - 1] != ':') return npos;
  // The prefix as the element scanner reads it back from the colon.
  const std::size_t colon = at - 1;
  const std::size_t limit = colon > kMaxPrefixLength ? colon - kMaxPrefixLength : 0;
  std::size_t start = colon;
  while (start > limit && isPrefixByte(text[start - 1])) --start;
  if (start == colon || start < 2 || text[start - 1] != '/' || text[start - 2] != '<') return npos;
  return wantedPrefix(window.namespaces, text.substr(start, colon - start)) ? i + 1 : npos;
}

// The end of the last wanted close tag in the text; 0 when there is none.
std::size_t lastCloseEnd(const ElementWindow& window) {
  const std::string_view text = window.text;
  std::size_t at = text.size();
  while (at > 0) {
    at = text.rfind(window.name, at - 1);
    if (at == npos) return 0;
    const std::size_t end = closeTagEnd(window, at);
    if (end != npos) return end;
  }
  return 0;
}

// The position just after a delivered element.
std::size_t elementEnd(std::string_view text, std::string_view startTag, std::string_view content) {
  if (content.data() == nullptr) return static_cast<std::size_t>(startTag.data() + startTag.size() - text.data());
  const std::size_t contentEnd = static_cast<std::size_t>(content.data() + content.size() - text.data());
  return findChar(text, '>', contentEnd) + 1;
}

void deliverUpTo(ElementWindow& window, std::size_t cut, const ElementCallback& callback) {
  const std::string_view scanned = std::string_view(window.text).substr(0, cut);
  std::size_t consumed = 0;
  forEachElement(scanned, window.name, window.namespaces, ElementMode::Both,
                 [&](std::string_view tag, std::string_view content) {
                   consumed = elementEnd(scanned, tag, content);
                   switch (window.mode) {
                     case ElementMode::Content: callback({}, content); break;
                     case ElementMode::StartTag: callback(tag, {}); break;
                     case ElementMode::Both: callback(tag, content); break;
                   }
                 });
  if (consumed == 0) {
    // Nothing complete yet: the next scan waits until the text has doubled,
    // so an element that keeps not ending costs linear time.
    window.retryAt = window.text.size() * 2;
    return;
  }
  window.text.erase(0, consumed);
  window.streamOffset += consumed;
  window.retryAt = 0;
}

}  // namespace

bool feedElementWindow(ElementWindow& window, std::string_view piece, bool final,
                       const ElementCallback& callback) {
  if (window.unsupported) return false;
  window.text.append(piece);
  if (!passesChecks(window)) {
    window.unsupported = true;
    return false;
  }
  window.scannedTo = window.text.size() > kCheckOverlap ? window.text.size() - kCheckOverlap : 0;
  if (!window.headRead) {
    if (!readHead(window, final)) {
      window.unsupported = true;
      return false;
    }
    if (!window.headRead) {
      if (window.text.size() > window.maxBytes) window.unsupported = true;
      return !window.unsupported;
    }
  }
  if (final) {
    // The whole rest is here: the scanner reads it as the end of the part.
    deliverUpTo(window, window.text.size(), callback);
    window.text.clear();
    return true;
  }
  if (window.text.size() >= window.retryAt) {
    const std::size_t cut = lastCloseEnd(window);
    if (cut > 0) {
      const std::size_t before = window.text.size();
      deliverUpTo(window, cut, callback);
      window.scannedTo -= std::min(window.scannedTo, before - window.text.size());
    } else {
      window.retryAt = window.text.size() * 2;
    }
  }
  if (window.text.size() > window.maxBytes) window.unsupported = true;
  return !window.unsupported;
}
