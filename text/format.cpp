// Money, dates, percentages and amount fields in the user's text forms, and amounts read back from text.
#include "text/format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>


namespace {

constexpr char16_t kNoBreakSpace = u'\u00A0';
constexpr char16_t kEmDash = u'\u2014';
constexpr char16_t kUnitSpace = u' ';  // an ordinary space before "zł"

// Amounts beyond this (10^15 zł, far beyond any account) are written in
// exponent form, so that a hostile or mistyped 1e308 does not become 309
// digits; the cent counter (a signed 64-bit integer) stays far from overflowing.
constexpr double kLargestFixedAmount = 1e15;

// Enough for every double in fixed notation with two decimals (309 digits,
// sign, point, decimals).
constexpr int kFixedBufferSize = 400;

void appendAscii(std::u16string& out, std::string_view ascii) {
  for (const char c : ascii) out.push_back(static_cast<char16_t>(c));
}

void appendWithDecimalComma(std::u16string& out, std::string_view ascii) {
  for (const char c : ascii) out.push_back(c == '.' ? u',' : static_cast<char16_t>(c));
}

// Digits with a no-break space before every group of three counted from the right.
void appendGroupedDigits(std::u16string& out, std::string_view digits) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(kNoBreakSpace);
    out.push_back(static_cast<char16_t>(digits[i]));
  }
}

void appendTwoDigits(std::u16string& out, std::int64_t value) {
  out.push_back(static_cast<char16_t>(u'0' + value / 10));
  out.push_back(static_cast<char16_t>(u'0' + value % 10));
}

// Fixed notation with two decimals, as "%.2f" in the "C" locale.
std::string_view fixedTwoDecimals(double value, char (&buffer)[kFixedBufferSize]) {
  const auto result =
      std::to_chars(buffer, buffer + kFixedBufferSize, value, std::chars_format::fixed, 2);
  return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// "{:0Nd}": zero padding after the sign up to a total width.
void appendZeroPadded(std::u16string& out, std::int32_t value, std::size_t width) {
  char digits[16];
  const std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const std::size_t count = static_cast<std::size_t>(end - digits) + (value < 0 ? 1u : 0u);
  if (value < 0) out.push_back(u'-');
  for (std::size_t i = count; i < width; ++i) out.push_back(u'0');
  appendAscii(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

bool isAsciiSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The separators between digit groups: space, no-break space, narrow no-break space.
bool isGroupSeparator(char16_t c) { return c == u' ' || c == kNoBreakSpace || c == u'\u202F'; }

// The end of a grouped whole part at `from`: 1 to 3 digits, then one or more
// groups of one separator and exactly three digits, the last group followed by
// no further digit. `from` itself when the text has no such groups there.
std::size_t groupedDigitsEnd(std::u16string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && end - from < 4 && isDigit(text[end])) ++end;
  if (end == from || end - from > 3) return from;
  std::size_t groups = 0;
  while (end + 4 <= text.size() && isGroupSeparator(text[end]) && isDigit(text[end + 1]) &&
         isDigit(text[end + 2]) && isDigit(text[end + 3]) &&
         (end + 4 == text.size() || !isDigit(text[end + 4]))) {
    end += 4;
    ++groups;
  }
  return groups > 0 ? end : from;
}

// Rough decimal (or binary, for hex) order of magnitude of a number that
// from_chars found out of range, to tell an overflow from an underflow.
bool isOverflow(std::string_view number, bool hex) {
  const int digitWeight = hex ? 4 : 1;
  const char exponentLetter = hex ? 'p' : 'e';
  long long magnitude = 0;
  bool seenPoint = false;
  bool seenNonZero = false;
  std::size_t i = 0;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      seenPoint = true;
      continue;
    }
    if ((c | 0x20) == exponentLetter) break;
    if (c != '0') seenNonZero = true;
    if (!seenPoint && seenNonZero) magnitude += digitWeight;
    if (seenPoint && !seenNonZero) magnitude -= digitWeight;
  }
  long long exponent = 0;
  bool negativeExponent = false;
  if (i < number.size()) {
    ++i;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
      negativeExponent = number[i] == '-';
      ++i;
    }
    for (; i < number.size() && exponent < 1000000000; ++i) {
      exponent = exponent * 10 + (number[i] - '0');
    }
  }
  return magnitude + (negativeExponent ? -exponent : exponent) > 0;
}

// One from_chars attempt; returns the number of characters used (0: no number).
std::size_t parseNumber(std::string_view text, bool hex, double& value) {
  const auto format = hex ? std::chars_format::hex : std::chars_format::general;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, format);
  if (result.ptr == text.data()) return 0;
  const std::size_t used = static_cast<std::size_t>(result.ptr - text.data());
  if (result.ec == std::errc::result_out_of_range) {
    value = isOverflow(text.substr(0, used), hex) ? HUGE_VAL : 0.0;
  }
  return used;
}

}  // namespace

std::u16string formatMoney(double value) {
  std::u16string out;
  out.reserve(24);
  if (value < 0) out.push_back(u'-');
  const double magnitude = std::fabs(value);
  if (std::isnan(value)) {
    out += u"nan";
  } else if (std::isinf(value)) {
    out.push_back(u'\u221E');
  } else if (magnitude <= kLargestFixedAmount) {
    const auto cents = static_cast<std::int64_t>(magnitude * 100 + 0.5);
    const std::int64_t whole = cents / 100;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    appendGroupedDigits(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    out.push_back(u',');
    appendTwoDigits(out, cents - whole * 100);
  } else {
    // "1,00e+308": two decimals, the decimal comma of every amount.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude,
                                   std::chars_format::scientific, 2).ptr;
    appendWithDecimalComma(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  out += kUnitSpace;
  out += kZloty;
  return out;
}

void appendDate(std::u16string& out, std::int32_t year, std::int32_t month, std::int32_t day) {
  if (year == 0) {
    out.push_back(kEmDash);
    return;
  }
  appendZeroPadded(out, day, 2);
  out.push_back(u'.');
  appendZeroPadded(out, month, 2);
  out.push_back(u'.');
  appendZeroPadded(out, year, 4);
}

std::u16string formatDate(std::int32_t year, std::int32_t month, std::int32_t day) {
  std::u16string out;
  out.reserve(10);
  appendDate(out, year, month, day);
  return out;
}

std::u16string formatPercent(double fraction) {
  if (fraction == 0) return std::u16string(1, kEmDash);
  char buffer[kFixedBufferSize];
  const std::string_view digits = fixedTwoDecimals(fraction * 100, buffer);
  std::u16string out;
  out.reserve(digits.size() + 2);
  if (digits.empty() || digits.front() != '-') out.push_back(u'+');
  appendAscii(out, digits);
  out.push_back(u'%');
  return out;
}

std::u16string formatAmountField(double value) {
  std::u16string out;
  if (std::fabs(value) > kLargestFixedAmount) {
    // The shortest text that reads back to the same value, such as "1e+308".
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    appendWithDecimalComma(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    return out;
  }
  char buffer[kFixedBufferSize];
  appendWithDecimalComma(out, fixedTwoDecimals(value, buffer));
  return out;
}

std::optional<double> readAmount(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isAsciiSpace(text[i])) ++i;
  std::string ascii;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    ascii.push_back(static_cast<char>(text[i]));
    ++i;
  }
  // "54 000,50" as the program itself writes amounts: the grouped whole part
  // is read without its separators.
  const std::size_t groupedEnd = groupedDigitsEnd(text, i);
  for (; i < groupedEnd; ++i) {
    if (isDigit(text[i])) ascii.push_back(static_cast<char>(text[i]));
  }
  // Only ASCII can be part of a number; the first other character ends it.
  for (; i < text.size() && text[i] < 0x80; ++i) {
    ascii.push_back(text[i] == u',' ? '.' : static_cast<char>(text[i]));
  }
  std::string_view rest = ascii;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  // from_chars takes no sign of its own here, so "+-1" stays no number.
  if (rest.empty() || rest.front() == '+' || rest.front() == '-') return std::nullopt;
  double value = 0.0;
  const bool hexPrefix =
      rest.size() > 2 && rest[0] == '0' && (rest[1] | 0x20) == 'x' && rest[2] != '-';
  if (!hexPrefix || parseNumber(rest.substr(2), true, value) == 0) {
    if (parseNumber(rest, false, value) == 0) return std::nullopt;
  }
  // An infinity or a NaN is no amount.
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

double parseAmount(std::u16string_view text) { return readAmount(text).value_or(0.0); }

namespace {

bool isBlank(char16_t c) { return isAsciiSpace(c) || c == kNoBreakSpace || c == u'\u202F'; }

std::u16string_view withoutBlanks(std::u16string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::size_t digitsEnd(std::u16string_view text, std::size_t from) {
  while (from < text.size() && isDigit(text[from])) ++from;
  return from;
}

// Whether the whole text is one number of the form readAmount reads, with
// nothing before or after it.
bool isWholeAmountForm(std::u16string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
  const std::size_t wholeStart = i;
  const std::size_t grouped = groupedDigitsEnd(text, i);
  i = grouped != i ? grouped : digitsEnd(text, i);
  bool anyDigit = i > wholeStart;
  if (i < text.size() && (text[i] == u',' || text[i] == u'.')) {
    const std::size_t fractionEnd = digitsEnd(text, i + 1);
    anyDigit = anyDigit || fractionEnd > i + 1;
    i = fractionEnd;
  }
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
    ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    const std::size_t exponentEnd = digitsEnd(text, i);
    if (exponentEnd == i) return false;
    i = exponentEnd;
  }
  return i == text.size();
}

}  // namespace

std::optional<double> readWholeAmount(std::u16string_view text) {
  const std::u16string_view number = withoutBlanks(text);
  if (!isWholeAmountForm(number)) return std::nullopt;
  return readAmount(number);
}
