#pragma once
// One text as one field of a semicolon-separated line, for the console report and the table export.
#include <string>
#include <string_view>

// The characters that make a field quoted: the separator, the quote and the two line breaks.
inline constexpr std::u16string_view kCsvCharactersToQuote = u";\"\r\n";

// True when the text holds one of kCsvCharactersToQuote.
bool csvFieldNeedsQuotes(std::u16string_view text);

// A text as one field: enclosed in double quotes (inner quotes doubled) when
// it holds a separator, a quote or a line break, else unchanged.
std::u16string csvTextField(std::u16string_view text);
