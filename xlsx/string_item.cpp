// String items read from their runs, phonetic readings left out, escapes decoded.
#include "xlsx/string_item.h"

#include "text/unicode.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

int hexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The code unit of "_xHHHH_" at `at`, or -1 when the text there is not one.
int escapeAt(const std::u16string& text, std::size_t at) {
  if (text.size() - at < 7 || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_') {
    return -1;
  }
  int unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

// The phonetic run that ends first after `from` in `content`, as the span of
// its content; an empty span at npos when there is none.
struct PhoneticRun {
  std::size_t start = npos;
  std::size_t end = npos;
};

PhoneticRun nextPhoneticRun(std::string_view content, std::size_t from,
                            const NamespacePrefixes& namespaces) {
  XmlElement element;
  if (!findFirstElement(content.substr(from), "rPh", namespaces, element)) return {};
  const std::size_t start = static_cast<std::size_t>(element.startTag.data() - content.data());
  const std::size_t contentStart = start + element.startTag.size();
  return {start, contentStart + element.content.size()};
}

}  // namespace

std::u16string decodeEscapedCharacters(std::u16string text) {
  std::size_t at = text.find(u"_x");
  if (at == std::u16string::npos) return text;
  std::u16string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  while (at != std::u16string::npos) {
    const int unit = escapeAt(text, at);
    if (unit < 0) {
      at = text.find(u"_x", at + 1);
      continue;
    }
    out.append(text, copied, at - copied);
    out.push_back(static_cast<char16_t>(unit));
    copied = at + 7;
    at = text.find(u"_x", copied);
  }
  out.append(text, copied, std::u16string::npos);
  return out;
}

bool stringItemText(std::string_view content, const NamespacePrefixes& namespaces,
                    std::u16string& text) {
  std::string joined;
  bool found = false;
  // Phonetic runs are found as the text runs pass them, so each part of the
  // content is searched once for them.
  PhoneticRun phonetic = nextPhoneticRun(content, 0, namespaces);
  forEachElement(content, "t", namespaces, ElementMode::Both,
                 [&](std::string_view tag, std::string_view runText) {
                   const auto at = static_cast<std::size_t>(tag.data() - content.data());
                   while (phonetic.end != npos && phonetic.end <= at) {
                     phonetic = nextPhoneticRun(content, phonetic.end, namespaces);
                   }
                   if (phonetic.start != npos && phonetic.start < at) return;
                   found = true;
                   joined += characterData(runText, true);
                 });
  if (!found) return false;
  text = decodeEscapedCharacters(utf8ToWide(joined));
  return true;
}
