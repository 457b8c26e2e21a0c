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
