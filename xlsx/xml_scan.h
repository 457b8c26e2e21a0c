#pragma once
// The workbook layer's small XML tools: parts scanned as plain UTF-8 text, in linear time on any input.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Elements are found by their tag text; comments, CDATA sections and processing instructions are
// passed over.

enum class ElementMode { Content, StartTag, Both };

// Callback receives (start tag, content); in Content mode the start tag is empty,
// in StartTag mode the content is empty.
using ElementCallback = std::function<void(std::string_view startTag, std::string_view content)>;

// The prefixes under which the elements of one namespace appear in a part
// (see findNamespacePrefixes): none at all when `unprefixed`, or one of
// `prefixes`.
struct NamespacePrefixes {
  bool unprefixed = true;
  std::vector<std::string> prefixes;
};

// Every complete element of that name, in document order. Names longer than 61
// bytes find nothing; an element nested in one of the same name ends at the
// first close tag; namespace prefixes are part of the name.
void forEachElement(std::string_view text, std::string_view name, ElementMode mode,
                    const ElementCallback& callback);
// The same for the elements of that local name in one namespace, whatever
// prefix of `namespaces` they carry.
void forEachElement(std::string_view text, std::string_view localName,
                    const NamespacePrefixes& namespaces, ElementMode mode,
                    const ElementCallback& callback);

struct XmlElement {
  std::string_view startTag;
  std::string_view content;
};

// The first element that forEachElement would deliver; false when there is none.
bool findFirstElement(std::string_view text, std::string_view name, XmlElement& element);
bool findFirstElement(std::string_view text, std::string_view localName,
                      const NamespacePrefixes& namespaces, XmlElement& element);

// The value of the attribute of exactly that name, in single or double quotes,
// with white space allowed around "="; empty when absent. The first of two
// attributes of one name wins.
std::string_view findAttribute(std::string_view startTag, std::string_view name);

// Several attributes in one pass over the tag: each query's value is set as
// findAttribute would find it.
struct AttributeQuery {
  std::string_view name;
  std::string_view value;
};
void findAttributes(std::string_view startTag, std::span<AttributeQuery> queries);

std::string decodeXmlEntities(std::string_view bytes);

// The text of an element's content: CDATA sections give their text as written,
// comments and processing instructions give nothing, the rest is copied
// (entity-decoded when `decodeEntities`). Line ends are read as XML reads
// them: CR LF and a lone CR written in the part are LF (a CR written as a
// character reference stays).
std::string characterData(std::string_view content, bool decodeEntities);

// The first occurrence of `pattern` at or after `from`, or npos: the same as
// std::string_view::find, tuned for the short tag patterns of the scanner.
std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from = 0);
std::size_t findChar(std::string_view text, char c, std::size_t from = 0);
