// The scanner of the statistics office's answer: objects with a year and an index value.
#include "cpi/cpi_json.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "cpi/json_syntax.h"

namespace {

constexpr std::size_t kMaxTrackedDepth = kMaxJsonDepth;  // deeper objects are passed over
constexpr std::size_t kYearTextLength = 7;    // a year text is cut to this many characters
constexpr std::size_t kMaxNumberLength = 64;  // longer number tokens are no index or year
constexpr double kLowestIndex = 80;    // exclusive
constexpr double kHighestIndex = 150;  // exclusive

// What one open object has shown so far; the first occurrence of a key counts.
struct ValueObject {
  bool yearSeen = false;
  std::optional<std::int32_t> year;
  bool nameSeen = false;
  std::optional<std::int32_t> nameYear;
  bool valSeen = false;
  std::optional<double> val;
};

using Cursor = JsonCursor;

bool isCSpace(char c) { return isJsonSpace(c) || c == '\v' || c == '\f'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isNumberChar(char c) {
  return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

void skipSpace(Cursor& at) { skipJsonSpace(at); }

bool inYearRange(std::int64_t year) { return year >= kFirstCpiYear && year <= kLastCpiYear; }

// The string whose opening quote is at the cursor, escapes left as they are;
// the cursor ends after the closing quote. Nothing when the text ends first.
std::optional<std::string_view> readString(Cursor& at) {
  const std::size_t start = at.pos + 1;
  std::size_t i = start;
  while (i < at.text.size()) {
    const char c = at.text[i];
    if (c == '"') {
      at.pos = i + 1;
      return at.text.substr(start, i - start);
    }
    i += c == '\\' ? 2 : 1;
  }
  at.pos = at.text.size();
  return std::nullopt;
}

// A number token at the cursor, read whole; nothing when it is not a finite
// number or too long to be an index or a year.
std::optional<double> readNumber(Cursor& at) {
  const std::size_t start = at.pos;
  while (!at.atEnd() && isNumberChar(at.peek())) ++at.pos;
  const std::size_t length = at.pos - start;
  if (length == 0 || length > kMaxNumberLength) return std::nullopt;
  const char* first = at.text.data() + start;
  const char* last = first + length;
  double value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The year at the start of a text such as "2024" or "2024 r.": the leading
// integer of its first seven characters, as atol reads it.
std::optional<std::int32_t> yearFromText(std::string_view text) {
  const std::string_view head = text.substr(0, kYearTextLength);
  std::size_t i = 0;
  while (i < head.size() && isCSpace(head[i])) ++i;
  bool negative = false;
  if (i < head.size() && (head[i] == '+' || head[i] == '-')) negative = head[i++] == '-';
  std::int64_t value = 0;
  while (i < head.size() && isDigit(head[i])) value = value * 10 + (head[i++] - '0');
  if (negative) value = -value;
  if (!inYearRange(value)) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> yearFromNumber(double value) {
  // Compared as a double first: a huge value must not reach the cast.
  if (value < kFirstCpiYear || value > kLastCpiYear || value != std::floor(value)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// A year given as a string or as a number; the cursor stands at the value.
std::optional<std::int32_t> readYear(Cursor& at) {
  if (at.atEnd()) return std::nullopt;
  if (at.peek() == '"') {
    const std::optional<std::string_view> text = readString(at);
    return text ? yearFromText(*text) : std::nullopt;
  }
  const std::optional<double> number = readNumber(at);
  return number ? yearFromNumber(*number) : std::nullopt;
}

// Notes the value of a member whose key was just read, when the key is one of
// ours. Values it does not read stay for the main loop.
void readMember(Cursor& at, std::string_view key, ValueObject& object) {
  skipSpace(at);
  if (at.atEnd()) return;
  if (key == "val" && !object.valSeen) {
    object.valSeen = true;
    object.val = readNumber(at);
  } else if (key == "year" && !object.yearSeen) {
    object.yearSeen = true;
    object.year = readYear(at);
  } else if (key == "name" && !object.nameSeen && at.peek() == '"') {
    object.nameSeen = true;
    const std::optional<std::string_view> text = readString(at);
    if (text) object.nameYear = yearFromText(*text);
  }
}

// The statistics office's answer as a whole: one JSON object with a "results"
// array, nothing but white space around it. A document cut anywhere, even
// where every object read so far is whole, is no answer.
bool isWholeAnswerDocument(std::string_view text) {
  Cursor at{text};
  skipSpace(at);
  if (at.atEnd() || at.peek() != '{') return false;
  // The strict reading of the syntax, kept apart from the scan: the document
  // is read whole or refused.
  bool resultsArray = false;
  const bool whole = readJsonObject(at, [&resultsArray](std::string_view key, Cursor& member) {
    if (key == "results" && !member.atEnd() && member.peek() == '[') resultsArray = true;
    return readJsonValue(member, 1);
  });
  if (!whole || !resultsArray) return false;
  skipSpace(at);
  return at.atEnd();
}

void finishObject(const ValueObject& object, std::vector<CpiEntry>& entries) {
  if (!object.val || *object.val <= kLowestIndex || *object.val >= kHighestIndex) return;
  const std::optional<std::int32_t> year = object.year ? object.year : object.nameYear;
  if (year) entries.push_back({*year, *object.val / 100 - 1});
}

}  // namespace

std::vector<CpiEntry> parseCpiJson(std::string_view text) {
  std::vector<CpiEntry> entries;
  if (!isWholeAnswerDocument(text)) return entries;
  std::vector<ValueObject> open;  // the innermost tracked object last
  open.reserve(kMaxTrackedDepth);
  std::size_t depth = 0;  // open objects, tracked or not
  Cursor at{text};
  while (!at.atEnd()) {
    const char c = at.peek();
    if (c == '{') {
      ++at.pos;
      if (++depth <= kMaxTrackedDepth) open.emplace_back();
    } else if (c == '}') {
      ++at.pos;
      if (depth == 0) continue;  // a stray brace
      if (depth-- <= kMaxTrackedDepth) {
        finishObject(open.back(), entries);
        open.pop_back();
      }
    } else if (c == '"') {
      const std::optional<std::string_view> key = readString(at);
      if (!key) break;
      skipSpace(at);
      if (at.atEnd() || at.peek() != ':') continue;
      ++at.pos;
      if (depth > 0 && depth <= kMaxTrackedDepth) readMember(at, *key, open.back());
    } else {
      ++at.pos;
    }
  }
  return entries;
}
