#pragma once
// The small XML text tools of the workbook layer: the parts are scanned as plain
// UTF-8 text, elements found by their tag text, with comments, CDATA sections and
// processing instructions passed over. Linear in the text on any input.
#include <functional>
#include <string>
#include <string_view>

enum class ElementMode { Content, StartTag, Both };

// Callback receives (start tag, content); in Content mode the start tag is empty,
// in StartTag mode the content is empty.
using ElementCallback = std::function<void(std::string_view startTag, std::string_view content)>;

// Every complete element of that name, in document order. Names longer than 61
// bytes find nothing; an element nested in one of the same name ends at the
// first close tag; namespace prefixes are part of the name.
void forEachElement(std::string_view text, std::string_view name, ElementMode mode,
                    const ElementCallback& callback);

struct XmlElement {
  std::string_view startTag;
  std::string_view content;
};

// The first element that forEachElement would deliver; false when there is none.
bool findFirstElement(std::string_view text, std::string_view name, XmlElement& element);

// The value of the attribute of exactly that name, in single or double quotes,
// with white space allowed around "="; empty when absent.
std::string_view findAttribute(std::string_view startTag, std::string_view name);

std::string decodeXmlEntities(std::string_view bytes);

// The text of an element's content: CDATA sections give their text as written,
// comments and processing instructions give nothing, the rest is copied
// (entity-decoded when `decodeEntities`).
std::string characterData(std::string_view content, bool decodeEntities);

// The first occurrence of `pattern` at or after `from`, or npos: the same as
// std::string_view::find, tuned for the short tag patterns of the scanner.
std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from = 0);
std::size_t findChar(std::string_view text, char c, std::size_t from = 0);
