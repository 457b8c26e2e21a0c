#pragma once
// Text for an HTML or SVG page: UTF-8 with the characters that markup reads escaped.
#include <string>
#include <string_view>

// `&`, `<`, `>`, `"` and `'` as character references, every other character as
// UTF-8 (wideToUtf8), so that the text is safe in an element and in a quoted attribute.
std::string markupText(std::u16string_view text);
