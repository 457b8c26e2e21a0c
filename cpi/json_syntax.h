#pragma once
// The strict reading of JSON syntax that the web answers share: a value is read whole or refused.
#include <cstddef>
#include <functional>
#include <string_view>

// Objects and arrays nested deeper than this are refused, so that a hostile
// document cannot exhaust the stack.
inline constexpr std::size_t kMaxJsonDepth = 64;

struct JsonCursor {
  std::string_view text;
  std::size_t pos = 0;

  bool atEnd() const { return pos >= text.size(); }
  char peek() const { return text[pos]; }
};

bool isJsonSpace(char c);
void skipJsonSpace(JsonCursor& at);

// A string whose opening quote is at the cursor: no control characters, only
// the escapes JSON has, and its closing quote before the end. `content` gets
// the text between the quotes, escapes left as they are.
bool readJsonString(JsonCursor& at, std::string_view* content = nullptr);

// A number at the cursor: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool readJsonNumber(JsonCursor& at);

// Any value after optional white space; `depth` counts the objects and arrays around it.
bool readJsonValue(JsonCursor& at, std::size_t depth);

// Reads one member's value, the cursor after the colon and its white space;
// false refuses the document.
using JsonMemberReader = std::function<bool(std::string_view key, JsonCursor& at)>;
using JsonElementReader = std::function<bool(JsonCursor& at)>;

// An object or an array whose opening bracket is at the cursor, each member
// or element read by the reader (which keeps the count of the depth); the
// cursor ends after the closing bracket.
bool readJsonObject(JsonCursor& at, const JsonMemberReader& readMember);
bool readJsonArray(JsonCursor& at, const JsonElementReader& readElement);
