// Strict JSON syntax: strings, numbers, literals, and objects and arrays bounded in depth.
#include "cpi/json_syntax.h"

namespace {

// Strict recursive descent over one JsonCursor: a reader starts at pos, moves it past what it
// accepts and returns false at the first breach of the grammar. readJsonValue picks the reader
// from the first character and calls itself through the callbacks it gives to readJsonObject and
// readJsonArray, one deeper each time. A refusal may leave the cursor midway, so callers pass the
// false upward instead of trying another reading.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// compare clips the length at the end of the text, so a cut-off "tru" is simply unequal to "true".
// What follows the word is left to the caller: in "[truex]" nextItem meets the x and refuses.
bool readLiteral(JsonCursor& at, std::string_view word) {
  if (at.text.compare(at.pos, word.size(), word) != 0) return false;
  at.pos += word.size();
  return true;
}

bool readDigits(JsonCursor& at) {
  const std::size_t start = at.pos;
  while (!at.atEnd() && isDigit(at.peek())) ++at.pos;
  return at.pos > start;
}

// After a member or an element: true at the next one, false at the closing
// bracket; `failed` when neither follows.
bool nextItem(JsonCursor& at, char closing, bool& failed) {
  skipJsonSpace(at);
  if (!at.atEnd() && at.peek() == ',') {
    ++at.pos;
    return true;
  }
  if (!at.atEnd() && at.peek() == closing) {
    ++at.pos;
    return false;
  }
  // A regular end returns false too; only this flag lets the caller tell "[1 2]" from "[1]".
  failed = true;
  return false;
}

}  // namespace

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void skipJsonSpace(JsonCursor& at) {
  while (!at.atEnd() && isJsonSpace(at.peek())) ++at.pos;
}

bool readJsonString(JsonCursor& at, std::string_view* content) {
  const std::size_t start = ++at.pos;
  while (!at.atEnd()) {
    // Where char is signed, a UTF-8 byte from 0x80 up would be negative and be refused as a
    // control character.
    const auto c = static_cast<unsigned char>(at.peek());
    if (c < 0x20) return false;
    if (c == '"') {
      if (content != nullptr) *content = at.text.substr(start, at.pos - start);
      ++at.pos;
      return true;
    }
    ++at.pos;
    if (c != '\\') continue;
    if (at.atEnd()) return false;
    // The escaped character is consumed together with its backslash, so the quote in \" does not
    // end the string.
    const char escaped = at.peek();
    ++at.pos;
    if (escaped == 'u') {
      for (int i = 0; i < 4; ++i, ++at.pos) {
        if (at.atEnd() || !isHexDigit(at.peek())) return false;
      }
    } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
      return false;
    }
  }
  return false;
}

bool readJsonNumber(JsonCursor& at) {
  if (!at.atEnd() && at.peek() == '-') ++at.pos;
  if (at.atEnd() || !isDigit(at.peek())) return false;
  // Nothing may follow a leading 0 but a point or an exponent: "01" stops before the 1, which the
  // caller then refuses.
  if (at.peek() == '0') {
    ++at.pos;
  } else {
    readDigits(at);
  }
  if (!at.atEnd() && at.peek() == '.') {
    ++at.pos;
    if (!readDigits(at)) return false;
  }
  if (!at.atEnd() && (at.peek() == 'e' || at.peek() == 'E')) {
    ++at.pos;
    if (!at.atEnd() && (at.peek() == '+' || at.peek() == '-')) ++at.pos;
    if (!readDigits(at)) return false;
  }
  return true;
}

bool readJsonObject(JsonCursor& at, const JsonMemberReader& readMember) {
  ++at.pos;
  skipJsonSpace(at);
  if (!at.atEnd() && at.peek() == '}') {
    ++at.pos;
    return true;
  }
  bool failed = false;
  do {
    skipJsonSpace(at);
    std::string_view key;
    if (at.atEnd() || at.peek() != '"' || !readJsonString(at, &key)) return false;
    skipJsonSpace(at);
    if (at.atEnd() || at.peek() != ':') return false;
    ++at.pos;
    skipJsonSpace(at);
    if (!readMember(key, at)) return false;
  } while (nextItem(at, '}', failed));
  return !failed;
}

bool readJsonArray(JsonCursor& at, const JsonElementReader& readElement) {
  ++at.pos;
  skipJsonSpace(at);
  if (!at.atEnd() && at.peek() == ']') {
    ++at.pos;
    return true;
  }
  bool failed = false;
  do {
    skipJsonSpace(at);
    // A comma promises another element: in "[1,]" the reader is called at the bracket and has to
    // refuse it, as readJsonValue does.
    if (!readElement(at)) return false;
  } while (nextItem(at, ']', failed));
  return !failed;
}

bool readJsonValue(JsonCursor& at, std::size_t depth) {
  skipJsonSpace(at);
  if (at.atEnd()) return false;
  switch (at.peek()) {
    case '{':
      // Counting from depth 0, the 64th nested bracket is still read and the 65th refused.
      return depth < kMaxJsonDepth &&
             readJsonObject(at, [depth](std::string_view, JsonCursor& inner) {
               return readJsonValue(inner, depth + 1);
             });
    case '[':
      return depth < kMaxJsonDepth && readJsonArray(at, [depth](JsonCursor& inner) {
               return readJsonValue(inner, depth + 1);
             });
    case '"': return readJsonString(at);
    case 't': return readLiteral(at, "true");
    case 'f': return readLiteral(at, "false");
    case 'n': return readLiteral(at, "null");
    default: return readJsonNumber(at);
  }
}
