#pragma once
// The small XML text tools of the workbook layer: the parts are scanned as plain
// UTF-8 text, elements found by their tag text. Linear in the text on any input.
#include <functional>
#include <string>
#include <string_view>

enum class ElementMode { Content, StartTag, Both };

// Callback receives (start tag, content); in Content mode the start tag is empty,
// in StartTag mode the content is empty.
using ElementCallback = std::function<void(std::string_view startTag, std::string_view content)>;

void forEachElement(std::string_view text, std::string_view name, ElementMode mode,
                    const ElementCallback& callback);

// Empty when absent.
std::string_view findAttribute(std::string_view startTag, std::string_view name);

std::string decodeXmlEntities(std::string_view bytes);

// The first occurrence of `pattern` at or after `from`, or npos: the same as
// std::string_view::find, tuned for the short tag patterns of the scanner.
std::size_t findText(std::string_view text, std::string_view pattern, std::size_t from = 0);
std::size_t findChar(std::string_view text, char c, std::size_t from = 0);
