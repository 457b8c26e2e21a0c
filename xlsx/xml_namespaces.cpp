// The namespace declarations of a part, found in one pass over its text.
#include "xlsx/xml_namespaces.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A colon is not in this set, so a prefix scan has to test for it separately.
bool endsName(char c) {
  return isXmlSpace(c) || c == '=' || c == '>' || c == '/' || c == '"' || c == '\'' || c == '<';
}

struct Declaration {
  std::string_view prefix;  // empty for a default declaration
  std::string_view uri;
  std::size_t end = 0;  // just after the closing quote
};

// The declaration "xmlns[:prefix] = 'uri'" whose "xmlns" starts at `at`, which
// follows white space; false when the text there is not one.
bool readDeclaration(std::string_view text, std::size_t at, Declaration& declaration) {
  // Skips the five letters of "xmlns", which the caller has already matched.
  std::size_t i = at + 5;
  std::size_t prefixStart = i;
  if (i < text.size() && text[i] == ':') {
    prefixStart = ++i;
    while (i < text.size() && !endsName(text[i]) && text[i] != ':') ++i;
    if (i == prefixStart) return false;
  }
  // Without a colon prefixStart still equals i, so the prefix is empty; "xmlnsa='u'" then fails at
  // the "=" test.
  const std::string_view prefix = text.substr(prefixStart, i - prefixStart);
  while (i < text.size() && isXmlSpace(text[i])) ++i;
  if (i == text.size() || text[i] != '=') return false;
  ++i;
  while (i < text.size() && isXmlSpace(text[i])) ++i;
  if (i == text.size() || (text[i] != '"' && text[i] != '\'')) return false;
  const std::size_t close = text.find(text[i], i + 1);
  if (close == npos) return false;
  // For "xmlns:x='u'" at 0 the prefix is "x", the quotes stand at 8 and 10, the uri is "u" and end
  // is 11.
  declaration = {prefix, text.substr(i + 1, close - i - 1), close + 1};
  return true;
}

bool isOneOf(std::string_view uri, std::initializer_list<std::string_view> uris) {
  return std::find(uris.begin(), uris.end(), uri) != uris.end();
}

}  // namespace

NamespacePrefixes findNamespacePrefixes(std::string_view part,
                                        std::initializer_list<std::string_view> uris) {
  NamespacePrefixes found;
  found.unprefixed = false;
  bool defaultDeclared = false;
  std::size_t at = findChar(part, 'x');
  while (at != npos) {
    Declaration declaration;
    // The test of at comes first because part[at - 1] would otherwise read before the text.
    if (at > 0 && isXmlSpace(part[at - 1]) && part.substr(at, 5) == "xmlns" &&
        readDeclaration(part, at, declaration)) {
      const bool wanted = isOneOf(declaration.uri, uris);
      if (declaration.prefix.empty()) {
        // Set for an unwanted uri too: a default bound to another namespace must keep the fallback
        // after the loop from claiming unprefixed elements.
        defaultDeclared = true;
        // A default declaration with no name undeclares the default namespace.
        if (wanted || declaration.uri.empty()) found.unprefixed = true;
      } else if (wanted && found.prefixes.size() < kMaxNamespacePrefixes &&
                 std::find(found.prefixes.begin(), found.prefixes.end(), declaration.prefix) ==
                     found.prefixes.end()) {
        found.prefixes.emplace_back(declaration.prefix);
      }
      // Resuming after the closing quote keeps the uri's own text from being tried as a
      // declaration.
      at = findChar(part, 'x', declaration.end);
    } else {
      at = findChar(part, 'x', at + 1);
    }
  }
  if (!defaultDeclared) found.unprefixed = true;
  return found;
}

// Asks for every prefixed spelling in one pass over the tag. The unprefixed flag plays no part, so
// a plain "id" never matches, and without prefixes the answer is empty.
std::string_view findNamespacedAttribute(std::string_view startTag, std::string_view localName,
                                         const NamespacePrefixes& namespaces) {
  std::vector<std::string> names;
  std::vector<AttributeQuery> queries;
  names.reserve(namespaces.prefixes.size());
  for (const std::string& prefix : namespaces.prefixes) {
    names.push_back(prefix + ":" + std::string(localName));
  }
  // The queries view the strings in names, so they are built only once names has stopped growing.
  for (const std::string& name : names) queries.push_back({name, {}});
  findAttributes(startTag, queries);
  // Prefix order decides, not attribute order, and an empty value counts as absent: with prefixes
  // r and s, r:id="" and s:id="b" give "b".
  for (const AttributeQuery& query : queries) {
    if (!query.value.empty()) return query.value;
  }
  return {};
}
