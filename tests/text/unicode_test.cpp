#include <gtest/gtest.h>

#include "text/unicode.h"

TEST(Unicode, RoundTripsPolishLettersDashAndEmoji) {
  const std::u16string text = u"Zażółć gęślą jaźń — 📅 zł";
  const std::string utf8 = wideToUtf8(text);
  EXPECT_EQ(utf8, "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84 "
                  "\xE2\x80\x94 \xF0\x9F\x93\x85 z\xC5\x82");
  EXPECT_EQ(utf8ToWide(utf8), text);
}

TEST(Unicode, EmptyInputGivesEmptyOutput) {
  EXPECT_TRUE(utf8ToWide("").empty());
  EXPECT_TRUE(wideToUtf8(u"").empty());
}

TEST(Unicode, InvalidUtf8BecomesReplacementCharacter) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"a\x80z", u"a\uFFFDz"},              // lone continuation byte
      {"a\xC5", u"a\uFFFD"},                // truncated at the end
      {"\xFF\xFE", u"\uFFFD\uFFFD"},        // bytes that never occur
      {"\xC5\x82\xC5", u"\u0142\uFFFD"},    // good letter, then a cut one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8ToWide(c.bytes), c.expected) << c.bytes;
  }
}

TEST(Unicode, UnpairedSurrogateIsWrittenAsReplacement) {
  const std::u16string lone = {u'a', static_cast<char16_t>(0xD800), u'b'};
  EXPECT_EQ(wideToUtf8(lone), "a\xEF\xBF\xBD" "b");
}
