// Whole numbers as plain decimal UTF-16 text.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "text/decimal_text.h"

namespace {

// Checks whole numbers as text up to both ends of the 64-bit range, and that appending keeps the
// text already there.
TEST(DecimalText, SignAndDigitsWithoutGroupingOrPadding) {
  EXPECT_EQ(decimalText(0), u"0");
  EXPECT_EQ(decimalText(7), u"7");
  EXPECT_EQ(decimalText(2024), u"2024");
  EXPECT_EQ(decimalText(-15), u"-15");
  EXPECT_EQ(decimalText(1048576), u"1048576");
  EXPECT_EQ(decimalText(std::numeric_limits<std::int64_t>::max()), u"9223372036854775807");
  // The digits of the minimum exceed the largest int64 by one, so a conversion that negates the
  // value first would overflow.
  EXPECT_EQ(decimalText(std::numeric_limits<std::int64_t>::min()), u"-9223372036854775808");
}

TEST(AppendDecimal, AppendsAfterWhatIsThere) {
  std::u16string text = u"Lata: ";
  appendDecimal(text, 2023);
  text += u"–";
  appendDecimal(text, -1);
  EXPECT_EQ(text, u"Lata: 2023–-1");
}

}  // namespace
