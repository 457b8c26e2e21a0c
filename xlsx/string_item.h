#pragma once
// The text of a string item: a shared string's "si" or an inline string's "is".
#include <string>
#include <string_view>

#include "xlsx/xml_scan.h"

// The texts of all "t" elements of the item's content joined in document
// order (rich-text runs and a plain text alike), leaving out the phonetic
// reading runs ("rPh"), with entities, line ends and the format's "_xHHHH_"
// escapes decoded. False when the content holds no "t" element to read.
bool stringItemText(std::string_view content, const NamespacePrefixes& namespaces,
                    std::u16string& text);

// "_xHHHH_" (four hexadecimal digits) stands for the UTF-16 code unit HHHH:
// the format's way to write characters that XML cannot hold, and "_x005F_"
// for the "_" of a literal "_x".
std::u16string decodeEscapedCharacters(std::u16string text);
