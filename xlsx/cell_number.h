#pragma once
// A cell value read as a decimal number: wholly a number, or none. Inline, as
// the cell reader's loop over every number cell keeps it.
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

#include "text/ascii_case.h"

namespace decimal_form {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline bool equalsNoCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (foldAscii(text[i]) != word[i]) return false;
  }
  return true;
}

// The power of ten of the leading digit of a decimal form that the converter
// found out of range: above 0 it overflowed, below it underflowed.
inline std::int64_t decimalMagnitude(std::string_view form) {
  std::size_t i = 0;
  std::int64_t integerDigits = 0;
  bool seenNonZero = false;
  for (; i < form.size() && isDigit(form[i]); ++i) {
    if (form[i] != '0') seenNonZero = true;
    if (seenNonZero) ++integerDigits;
  }
  std::int64_t leadingFractionZeros = 0;
  if (i < form.size() && form[i] == '.') {
    for (++i; i < form.size() && isDigit(form[i]); ++i) {
      if (!seenNonZero && form[i] == '0') ++leadingFractionZeros;
      if (form[i] != '0') seenNonZero = true;
    }
  }
  std::int64_t exponent = 0;
  if (i < form.size() && (form[i] == 'e' || form[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < form.size() && (form[i] == '+' || form[i] == '-')) negative = form[i++] == '-';
    for (; i < form.size() && isDigit(form[i]); ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (form[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  const std::int64_t lead = integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros - 1;
  return lead + exponent;
}

// The powers of ten that a double holds exactly (5^22 still fits in 53 bits).
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;

// The usual cell value, digits with at most one point and an optional
// exponent ("123", "12.5", "0.001", "1.5E-3") and nothing else, when its digits
// as an integer and its power of ten are both exact doubles: one
// multiplication or division then rounds correctly, giving what from_chars
// gives, at a fraction of the cost. False when the form is another one; the
// caller falls back.
inline bool readPlainDecimal(std::string_view body, double& number) {
  std::uint64_t digits = 0;
  std::size_t digitCount = 0;
  std::size_t fractionDigits = 0;
  bool seenPoint = false;
  std::size_t i = 0;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
      continue;
    }
    if (c == 'e' || c == 'E') break;
    if (!isDigit(c) || ++digitCount > 19) return false;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (seenPoint) ++fractionDigits;
  }
  if (digitCount == 0 || (seenPoint && fractionDigits == 0) || body[0] == '.') return false;
  if (digits > kExactIntegerLimit) return false;
  std::int64_t exponent = 0;
  if (i < body.size()) {
    ++i;
    bool negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
    if (i == body.size() || body.size() - i > 3) return false;
    for (; i < body.size(); ++i) {
      if (!isDigit(body[i])) return false;
      exponent = exponent * 10 + (body[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  exponent -= static_cast<std::int64_t>(fractionDigits);
  const auto limit = static_cast<std::int64_t>(std::size(kExactPowersOfTen));
  if (exponent <= -limit || exponent >= limit) return false;
  const double scale = kExactPowersOfTen[exponent < 0 ? -exponent : exponent];
  number = exponent < 0 ? static_cast<double>(digits) / scale : static_cast<double>(digits) * scale;
  return true;
}

// The words a value may be instead of digits; false for any other word.
inline bool readNumberWord(std::string_view body, bool negative, double& number) {
  if (equalsNoCase(body, "inf") || equalsNoCase(body, "infinity")) {
    number = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (equalsNoCase(body, "nan")) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    number = negative ? -nan : nan;
    return true;
  }
  return false;
}

}  // namespace decimal_form

// A value that is wholly a decimal number, in any locale: optional "-" or
// "+", digits with an optional point and exponent, or inf / infinity / nan.
// False for anything else ("12,5", "1 000", "1e5x"), which is then no number
// at all rather than its leading part. Beyond the range of a double it is an
// infinity of its sign, below it 0.
inline bool readWholeDecimal(std::string_view value, double& number) {
  const bool negative = !value.empty() && value[0] == '-';
  const bool signedForm = !value.empty() && (value[0] == '-' || value[0] == '+');
  const std::string_view body = signedForm ? value.substr(1) : value;
  if (body.empty()) return false;
  if (!decimal_form::isDigit(body[0]) && body[0] != '.') return decimal_form::readNumberWord(body, negative, number);
  if (decimal_form::readPlainDecimal(body, number)) {
    if (negative) number = -number;
    return true;
  }
  const char* first = body.data();
  const char* last = first + body.size();
  const auto [end, error] = std::from_chars(first, last, number, std::chars_format::general);
  if (end != last) return false;
  if (error == std::errc::result_out_of_range) {
    const bool overflow = decimal_form::decimalMagnitude(body) > 0;
    number = overflow ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (error != std::errc()) {
    return false;
  }
  if (negative) number = -number;
  return true;
}
