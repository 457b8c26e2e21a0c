// Escapes the characters that end a text or an attribute in markup.
#include "text/markup_text.h"

#include "text/unicode.h"

std::string markupText(std::u16string_view text) {
  const std::string bytes = wideToUtf8(text);
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // A control character other than white space is no character of HTML.
      default:
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          out += "\xEF\xBF\xBD";
        } else {
          out += c;
        }
    }
  }
  return out;
}
