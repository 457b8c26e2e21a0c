// Money, dates, percentages and amount fields as text, and amounts read back from it.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "text/format.h"
#include "text/unicode.h"

namespace {

// Pins the exact texts of formatMoney, formatDate, formatPercent and formatAmountField, and the
// values that parseAmount and readWholeAmount take from text. Tables of cases cover rounding,
// limits and non-finite values. The two directions meet in the read-back tests, where a formatted
// value must parse to the same double. The two readers follow different rules: parseAmount takes a
// leading number and gives 0 when there is none, while readWholeAmount takes the whole text or
// gives nothing.
const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Failure messages go through UTF-8, because a std::u16string cannot be written to gtest's narrow
// message stream.
std::string show(const std::u16string& text) { return wideToUtf8(text); }

// Checks the grouped digits of a large amount: "<sign>d[dd](·ddd)*,00 zł".
void expectGroupedWholeAmount(const std::u16string& text, const std::u16string& sign,
                              std::size_t digitCount) {
  const std::u16string tail = u",00 z\u0142";
  // Strictly greater, so at least one character is left between sign and tail. The substr calls
  // below then stay in range and body[0] exists.
  ASSERT_GT(text.size(), sign.size() + tail.size()) << show(text);
  EXPECT_EQ(text.substr(0, sign.size()), sign) << show(text);
  ASSERT_EQ(text.substr(text.size() - tail.size()), tail) << show(text);
  const std::u16string body = text.substr(sign.size(), text.size() - sign.size() - tail.size());
  std::size_t digits = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const std::size_t fromRight = body.size() - i;  // position counted from the right, 1-based
    // With groups of three, every fourth character from the right is a separator: in "1 000" the
    // body has 5 characters, and i = 1 gives 5 - 1 = 4.
    if (fromRight % 4 == 0) {
      EXPECT_EQ(body[i], u'\u00A0') << "at " << i << " in " << show(text);
    } else {
      EXPECT_TRUE(body[i] >= u'0' && body[i] <= u'9') << "at " << i << " in " << show(text);
      ++digits;
    }
  }
  // The loop checks places, not length, so a lost group would pass it. The count catches that:
  // 10^15 has 16 digits and 5 separators.
  EXPECT_EQ(digits, digitCount) << show(text);
  EXPECT_EQ(body[0], u'1') << show(text);
}

}  // namespace

TEST(FormatMoney, ExamplesRoundingAndGrouping) {
  struct Case {
    double value;
    std::u16string expected;
  };
  // Rounding to two decimals goes by the stored double, so 0.005 goes up to 0,01 while 1.005 stays
  // at 1,00. A negative amount that rounds to zero keeps its sign, as in -0,00.
  const Case cases[] = {
      {0, u"0,00 z\u0142"},
      {5, u"5,00 z\u0142"},
      {1234.5, u"1\u00A0234,50 z\u0142"},
      {-1234567.891, u"-1\u00A0234\u00A0567,89 z\u0142"},
      {0.005, u"0,01 z\u0142"},
      {999.995, u"1\u00A0000,00 z\u0142"},  // rounding carries into the grouping
      {1.005, u"1,00 z\u0142"},              // 1.005 * 100 lies just below 100.5
      {-0.004, u"-0,00 z\u0142"},
      {-0.001, u"-0,00 z\u0142"},
      {100, u"100,00 z\u0142"},
      {999, u"999,00 z\u0142"},
      {1000, u"1\u00A0000,00 z\u0142"},
      {1000000, u"1\u00A0000\u00A0000,00 z\u0142"},
      {12.3, u"12,30 z\u0142"},
      {-7.09, u"-7,09 z\u0142"},
      {1e15, u"1\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000,00 z\u0142"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatMoney(c.value), c.expected) << c.value;
  }
}

TEST(FormatMoney, UnitFollowsOrdinarySpaceAndGroupsUseNoBreakSpace) {
  const std::u16string text = formatMoney(1234.5);
  // One digit, a no-break space, "234,50", an ordinary space and the two letters of the unit: 1 +
  // 1 + 6 + 1 + 2 = 11. The assertion also guards the reads at 1 and 8.
  ASSERT_EQ(text.size(), 11u);
  EXPECT_EQ(text[1], u'\u00A0');
  EXPECT_EQ(text[8], u' ');
}

TEST(FormatMoney, NonFiniteValuesStayReadable) {
  // Infinity is the sign U+221E and not a word, in contrast to formatAmountField, which writes
  // inf. The unit stays in place for all three values.
  EXPECT_EQ(formatMoney(kInf), u"\u221E z\u0142");
  EXPECT_EQ(formatMoney(-kInf), u"-\u221E z\u0142");
  EXPECT_EQ(formatMoney(kNan), u"nan z\u0142");
}

// Beyond 10^15 zł an amount takes the exponent form: 1e308 must not fill the
// status line with 309 digits.
TEST(FormatMoney, AmountsBeyondTenToTheFifteenTakeTheExponentForm) {
  // The first value lies less than 1 above 10^15, so together with the 10^15 checks below it fixes
  // the limit closely. The mantissa is rounded to two decimals: DBL_MAX is about 1.7977e308 and
  // becomes 1,80e+308.
  const struct {
    double value;
    std::u16string expected;
  } cases[] = {
      {1.0000000000000002e15, u"1,00e+15 z\u0142"},
      {89000000000000000.0, u"8,90e+16 z\u0142"},
      {1e17, u"1,00e+17 z\u0142"},
      {-1.5e19, u"-1,50e+19 z\u0142"},
      {1e300, u"1,00e+300 z\u0142"},
      {1e308, u"1,00e+308 z\u0142"},
      {-DBL_MAX, u"-1,80e+308 z\u0142"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMoney(c.value), c.expected) << c.value;
  // Up to 10^15 itself every digit is written.
  expectGroupedWholeAmount(formatMoney(1e15), u"", 16);
  expectGroupedWholeAmount(formatMoney(-1e15), u"-", 16);
}

TEST(FormatDate, DashForNoDateOtherwiseZeroPadded) {
  struct Case {
    int year, month, day;
    std::u16string expected;
  };
  // Year 0 alone decides on the dash, even with a month and a day set. The year is padded to at
  // least four characters and a longer one is not cut, as 12345 shows.
  const Case cases[] = {
      {0, 5, 17, u"\u2014"},
      {2024, 1, 5, u"05.01.2024"},
      {2024, 3, 3, u"03.03.2024"},
      {2023, 12, 31, u"31.12.2023"},
      {999, 7, 9, u"09.07.0999"},
      {12345, 6, 7, u"07.06.12345"},
      {-5, 1, 1, u"01.01.-005"},  // the sign counts towards the width
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatDate(c.year, c.month, c.day), c.expected) << c.year;
  }
}

TEST(FormatPercent, SignedTwoDecimalsOrDash) {
  struct Case {
    double fraction;
    std::u16string expected;
  };
  // The dash is for a fraction that is exactly zero, of either sign, and not for one that rounds
  // to zero: 1e-9 still gives +0.00%. The input is a fraction, so 0.0734 becomes 7.34 per cent.
  // The decimal mark is a point here, not the comma of the money texts.
  const Case cases[] = {
      {0, u"\u2014"},
      {-0.0, u"\u2014"},
      {0.0734, u"+7.34%"},
      {-0.12, u"-12.00%"},
      {1e-9, u"+0.00%"},
      {-1e-9, u"-0.00%"},
      {1, u"+100.00%"},
      {0.123456, u"+12.35%"},
      {-0.999, u"-99.90%"},
      {127.5, u"+12750.00%"},
      {kInf, u"+inf%"},
      {-kInf, u"-inf%"},
      {kNan, u"+nan%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatPercent(c.fraction), c.expected) << c.fraction;
  }
}

TEST(FormatPercent, HugeRatesAreWrittenInFull) {
  const std::u16string text = formatPercent(1e300);
  // "+", 303 digits (1e302 per cent), ".00", "%".
  ASSERT_EQ(text.size(), 1u + 303u + 3u + 1u);
  // No double equals 10^302 exactly, so the later digits are not all zeros, and only the first
  // digit and the ending are compared.
  EXPECT_EQ(text.substr(0, 2), u"+1");
  EXPECT_EQ(text.substr(text.size() - 4), u".00%");
}

TEST(FormatAmountField, DecimalCommaNoGrouping) {
  struct Case {
    double value;
    std::u16string expected;
  };
  // The field text has neither unit nor separators: 1234567.891 gives 1234567,89, where
  // formatMoney would add no-break spaces and the currency.
  const Case cases[] = {
      {54000, u"54000,00"},
      {1234.5, u"1234,50"},
      {0, u"0,00"},
      {-0.5, u"-0,50"},
      {2.675, u"2,67"},  // the double lies just below 2.675
      {1234567.891, u"1234567,89"},
      {kInf, u"inf"},
      {-kInf, u"-inf"},
      {kNan, u"nan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatAmountField(c.value), c.expected) << c.value;
  }
}

TEST(FormatAmountField, HugeValuesTakeTheExponentFormAndReadBack) {
  // Beyond 10^15 the field must keep enough digits to give back the same double, so it cannot
  // round to two decimals as formatMoney does. The values include the largest finite double and
  // one just past the limit.
  for (const double value : {1e300, 1e308, -2.5e16, DBL_MAX, 1.0000000000000002e15}) {
    const std::u16string text = formatAmountField(value);
    // 17 significant digits are enough to identify a double. With sign, comma and an exponent such
    // as e+308 that makes 24 characters, so 30 leaves room while still ruling out the full digits.
    EXPECT_LT(text.size(), 30u) << value;
    EXPECT_EQ(text.find(u'.'), std::u16string::npos);
    EXPECT_EQ(parseAmount(text), value);
  }
  EXPECT_EQ(formatAmountField(1e308), u"1e+308");
  EXPECT_EQ(formatAmountField(-2.5e16), u"-2,5e+16");
  EXPECT_EQ(formatAmountField(1e15), u"1000000000000000,00");
}

TEST(ParseAmount, LeadingNumberWithCommaOrPoint) {
  struct Case {
    std::u16string text;
    double expected;
  };
  // Reading stops at the first character that does not continue the number, and what came before
  // counts: 1,5,5 gives 1.5, and 1e gives 1 because its exponent has no digits. Hexadecimal is
  // read too: 0x1p3 is 1 times 2 to the power 3, so 8. A value too small for a double gives 0.
  const Case cases[] = {
      {u"1234,50", 1234.5},
      {u"1234.50", 1234.5},
      {u"  42", 42},
      {u"\t\n\r\v\f7", 7},
      {u"\u00A05", 0},  // a no-break space is not white space here
      {u"", 0},
      {u"abc", 0},
      {u",", 0},
      {u"-12,5 z\u0142", -12.5},
      {u"+7", 7},
      {u"+-7", 0},
      {u"--7", 0},
      {u",5", 0.5},
      {u"1,5,5", 1.5},
      {u"1e3", 1000},
      {u"2,5E-1x", 0.25},
      {u"1e", 1},
      {u"1e+", 1},
      {u"0x10", 16},
      {u"0x1p3", 8},
      {u"0x", 0},
      {u"0x-1", 0},
      {u"1e-400", 0},
      {u"0x1p-5000", 0},
      {u"0.0000000000000000000000000000000000000000000000000000000000000000000000000"
       u"0000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"0000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"0000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"0000000000000000000000000000000000000000000000000000000000000000000000000000"
       u"1", 0},  // 1e-381 without an exponent
      {u"1e308", 1e308},
      {u"54000,00", 54000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseAmount(c.text), c.expected) << show(c.text);
  }
}

TEST(ParseAmount, WholePartInGroupsOfThreeDigits) {
  struct Case {
    std::u16string text;
    double expected;
  };
  // A group counts only when one separator stands before exactly three digits and the number
  // starts with one to three digits. In "1 234 5678" the group 234 is taken, but 567 is followed
  // by a fourth digit, so the result is 1234. Grouping applies before the decimal mark only, hence
  // 1.234 for "1,234 567".
  const Case cases[] = {
      {u"54 000,50", 54000.5},
      {u"54\u00A0000,50", 54000.5},
      {u"54\u202F000,50", 54000.5},
      {u"1 234 567", 1234567},
      {u"1\u00A0234 567\u202F890", 1234567890},  // the separators may differ
      {u"1 234,50", 1234.5},
      {u"1 234.50", 1234.5},
      {u"54 000 z\u0142", 54000},
      {u"54\u00A0000,50 z\u0142", 54000.5},
      {u"-1 234,5", -1234.5},
      {u"+1 234", 1234},
      {u"  999 999", 999999},
      {u"1 000e3", 1000000},
      {u"0 123", 123},
      {u"1 234 5678", 1234},  // the last group before a fourth digit is not taken
      // No groups: read as before.
      {u"12 34", 12},
      {u"1 2345", 1},
      {u"1234 567", 1234},  // more than three leading digits
      {u"1  234", 1},        // two separators
      {u"1\t234", 1},        // a tab is no separator
      {u"1 23", 1},
      {u"1 ", 1},
      {u"- 1 234", 0},
      {u"54.000,50", 54},  // after the comma is replaced: 54.000.50
      {u"1,234 567", 1.234},
      {u"\u00A054 000", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseAmount(c.text), c.expected) << show(c.text);
  }
}

TEST(ParseAmount, NonFiniteValuesCountAsNoValue) {
  // Both overflow and the words for infinity and NaN end as 0, the same result as for a text
  // without a number. A 1 with 400 zeros overflows without an exponent, and "1 000e400" does so
  // after a digit group.
  const std::u16string cases[] = {
      u"1e309", u"-1e309", u"1e400", u"0x1p5000", u"1" + std::u16string(400, u'0'),
      u"inf", u"-Infinity", u"INF", u"nan", u"-nan", u"NAN(123)", u"1 000e400",
  };
  for (const std::u16string& text : cases) {
    EXPECT_EQ(parseAmount(text), 0.0) << show(text);
  }
}

TEST(ParseAmount, ReadsBackTheMoneyText) {
  // None of these values has more than two decimals, so formatting loses nothing and exact
  // equality can be asked for. The no-break spaces are read as group separators, and the unit ends
  // the number.
  for (const double value : {0.0, 5.0, 1234.5, -1234567.89, 54000.5, 999999.99, 1e12}) {
    EXPECT_EQ(parseAmount(formatMoney(value)), value) << value;
  }
}

TEST(ParseAmount, ReadsBackTheFieldText) {
  // 0.07 has no exact double, yet the text 0,07 leads back to the nearest one, which is the value
  // it came from.
  for (const double value : {1234.5, -0.25, 54000.0, 0.07, 99999999.99}) {
    EXPECT_EQ(parseAmount(formatAmountField(value)), value) << value;
  }
}

// A sheet's amount written as text counts only when the whole text is the number.
TEST(ReadWholeAmount, TakesTheWholeTextOrNothing) {
  struct Case {
    std::u16string text;
    std::optional<double> expected;
  };
  // White space at both ends is dropped, here including the no-break space, which makes
  // parseAmount give 0 when it leads. A unit or hexadecimal digits refuse the whole text, although
  // parseAmount would read 867.41 and 16 from such cases.
  const Case cases[] = {
      {u"867,41", 867.41},
      {u"867.41", 867.41},
      {u"-867,41", -867.41},
      {u"+5", 5},
      {u"  12 345,60\t", 12345.6},
      {u"\u00A012\u00A0345,60\u00A0", 12345.6},
      {u"1\u202F234\u202F567", 1234567},
      {u"0,5", 0.5},
      {u",5", 0.5},
      {u"5,", 5},
      {u"1,5e3", 1500},
      {u"1 000e-3", 1},
      {u"0", 0},
      // Not wholly a number: nothing, never the leading part.
      {u"867,41 z\u0142", std::nullopt},
      {u"1.234,50", std::nullopt},
      {u"1 2345", std::nullopt},
      {u"12 34", std::nullopt},
      {u"1  234", std::nullopt},
      {u"- 5", std::nullopt},
      {u"--5", std::nullopt},
      {u"0x10", std::nullopt},
      {u"1e", std::nullopt},
      {u"e5", std::nullopt},
      {u",", std::nullopt},
      {u"-", std::nullopt},
      {u"", std::nullopt},
      {u"   ", std::nullopt},
      {u"abc", std::nullopt},
      {u"\u2212" u"5", std::nullopt},  // the minus sign of typesetting is no ASCII minus
      // Not finite.
      {u"inf", std::nullopt},
      {u"nan", std::nullopt},
      {u"1e309", std::nullopt},
      {u"-1e400", std::nullopt},
  };
  for (const Case& c : cases) {
    // Optionals are compared, so "0" with the value 0 and an empty text with no value remain two
    // different results.
    EXPECT_EQ(readWholeAmount(c.text), c.expected) << show(c.text);
  }
}
