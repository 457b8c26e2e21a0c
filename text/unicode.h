#pragma once
// The one home of the UTF-8 <-> UTF-16 conversions: text inside is UTF-16, these run only at the edges.
#include <cstdint>
#include <string>
#include <string_view>

// The edges: the workbook XML, files, the console and the arguments.

// Invalid UTF-8 becomes U+FFFD, one for each maximal subpart (the longest
// prefix of a valid sequence, or a single byte that starts none), as Unicode
// recommends. The same on every platform. Empty input gives an empty string.
std::u16string utf8ToWide(std::string_view bytes);

// Unpaired surrogates become U+FFFD (EF BF BD).
std::string wideToUtf8(std::u16string_view text);

// Appends the UTF-8 form of one Unicode scalar value (the caller has checked it).
void appendUtf8(std::string& out, std::uint32_t codePoint);
