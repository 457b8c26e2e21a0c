// ASCII case folding: only the 26 capital letters change.
#include <gtest/gtest.h>

#include <string>

#include "text/ascii_case.h"
#include "text/unicode.h"

namespace {

TEST(FoldAscii, ChangesTheCapitalLettersOnly) {
  EXPECT_EQ(foldAscii(u'A'), u'a');
  EXPECT_EQ(foldAscii(u'Z'), u'z');
  EXPECT_EQ(foldAscii(u'a'), u'a');
  // The neighbours of both letter ranges, a digit, and letters beyond ASCII stay.
  for (const char16_t c : {u'@', u'[', u'`', u'{', u'0', u'\u00C0', u'\u0141', u'\uFF21'}) {
    EXPECT_EQ(foldAscii(c), c) << static_cast<unsigned>(c);
  }
  for (char16_t c = 0; c < 0x80; ++c) {
    const bool capital = c >= u'A' && c <= u'Z';
    EXPECT_EQ(foldAscii(c), capital ? c + 32 : c) << static_cast<unsigned>(c);
  }
}

TEST(FoldAscii, ABytesCapitalLettersOnlyChange) {
  // Every byte value, the UTF-8 lead and continuation bytes (negative chars) among them.
  for (int value = -128; value < 128; ++value) {
    const char c = static_cast<char>(value);
    const bool capital = c >= 'A' && c <= 'Z';
    EXPECT_EQ(foldAscii(c), capital ? static_cast<char>(c + 32) : c) << value;
  }
}

TEST(UpperAscii, ChangesTheSmallLettersOnly) {
  EXPECT_EQ(upperAscii(u'a'), u'A');
  EXPECT_EQ(upperAscii(u'z'), u'Z');
  for (char16_t c = 0; c < 0x80; ++c) {
    const bool small = c >= u'a' && c <= u'z';
    EXPECT_EQ(upperAscii(c), small ? c - 32 : c) << static_cast<unsigned>(c);
  }
  for (const char16_t c : {u'\u00E0', u'\u0142', u'\uFF41'}) EXPECT_EQ(upperAscii(c), c);
}

TEST(EqualsNoCase, WholeTextsWithAsciiLettersFolded) {
  struct Case {
    std::u16string text, other;
    bool expected;
  };
  const Case cases[] = {
      {u"ImmersiveColorSet", u"immersivecolorset", true},
      {u"OFF", u"off", true},
      {u"hTTpS", u"HTTPS", true},
      {u"", u"", true},
      {u"http", u"https", false},
      {u"https", u"http", false},
      {u"of", u"off", false},
      {u"\u0141OD\u0179", u"\u0142od\u017A", false},  // ŁÓDŹ vs łódź: beyond ASCII, exact
      {u"[", u"{", false},                            // 0x5B and 0x7B are no letters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(equalsNoCase(c.text, c.other), c.expected)
        << wideToUtf8(c.text) << " / " << wideToUtf8(c.other);
  }
}

}  // namespace
