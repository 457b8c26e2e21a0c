// UTF-8 <-> UTF-16: round trips and the replacement of invalid UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "text/unicode.h"

// The same table runs in the native and in the Windows test tree.

namespace {

constexpr char16_t kR = u'\uFFFD';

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

TEST(Unicode, NulBytesAreKept) {
  const std::string bytes("a\0b", 3);
  EXPECT_EQ(utf8ToWide(bytes), std::u16string(u"a\0b", 3));
}

TEST(Unicode, UnpairedSurrogateIsWrittenAsReplacement) {
  const std::u16string lone = {u'a', static_cast<char16_t>(0xD800), u'b'};
  EXPECT_EQ(wideToUtf8(lone), "a\xEF\xBF\xBD" "b");
  const std::u16string reversed = {static_cast<char16_t>(0xDC00), static_cast<char16_t>(0xD800)};
  EXPECT_EQ(wideToUtf8(reversed), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u16string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// Each maximal subpart of an invalid sequence gives one U+FFFD: the longest
// prefix of a valid sequence, or a single byte that can start none.
const DecodeCase kDecodeCases[] = {
    // Encoded surrogates: ED may be followed by 80..9F only.
    {"SurrogateD800", "\xED\xA0\x80", {kR, kR, kR}},
    {"SurrogateDFFF", "\xED\xBF\xBF", {kR, kR, kR}},
    // Overlong forms.
    {"OverlongTwoBytesC080", "\xC0\x80", {kR, kR}},
    {"OverlongTwoBytesC1BF", "\xC1\xBF", {kR, kR}},
    {"OverlongThreeBytesE08080", "\xE0\x80\x80", {kR, kR, kR}},
    {"OverlongThreeBytesE09FBF", "\xE0\x9F\xBF", {kR, kR, kR}},
    {"OverlongFourBytesF0808080", "\xF0\x80\x80\x80", {kR, kR, kR, kR}},
    {"OverlongFourBytesF08FBFBF", "\xF0\x8F\xBF\xBF", {kR, kR, kR, kR}},
    // Beyond U+10FFFF.
    {"BeyondUnicodeF4908080", "\xF4\x90\x80\x80", {kR, kR, kR, kR}},
    {"BeyondUnicodeF5808080", "\xF5\x80\x80\x80", {kR, kR, kR, kR}},
    {"FiveByteFormF888808080", "\xF8\x88\x80\x80\x80", {kR, kR, kR, kR, kR}},
    // Bytes that never occur.
    {"ByteF5", "\xF5", {kR}},
    {"ByteF8", "\xF8", {kR}},
    {"ByteFE", "\xFE", {kR}},
    {"ByteFF", "\xFF", {kR}},
    {"BytesFFFE", "\xFF\xFE", {kR, kR}},
    // Continuation bytes without a lead byte.
    {"LoneContinuation80", "a\x80z", {u'a', kR, u'z'}},
    {"LoneContinuationBF", "\xBF", {kR}},
    {"ThreeLoneContinuations", "\x80\x80\x80", {kR, kR, kR}},
    {"ContinuationAfterCompleteLetter", "\xC5\x82\x82", {u'\u0142', kR}},
    // Truncated sequences: the valid prefix is one U+FFFD.
    {"TruncatedTwoBytesAtEnd", "a\xC5", {u'a', kR}},
    {"TruncatedThreeBytesAtEnd", "\xE2\x82", {kR}},
    {"TruncatedFourBytesAtEnd", "\xF0\x9F\x93", {kR}},
    {"TruncatedBeforeAscii", "\xE2\x82" "A", {kR, u'A'}},
    {"TruncatedBeforeLetter", "\xF0\x9F\x93\xC5\x82", {kR, u'\u0142'}},
    {"TruncatedBeforeEmoji", "\xF0\x9F\xF0\x9F\x93\x85", {kR, u'\xD83D', u'\xDCC5'}},
    {"GoodLetterThenCutOne", "\xC5\x82\xC5", {u'\u0142', kR}},
    // The example of the Unicode standard for maximal subparts.
    {"UnicodeStandardExample",
     "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
     {u'a', kR, kR, kR, u'b', kR, u'c', kR, kR, u'd'}},
    // The edges of the valid ranges decode.
    {"FirstTwoByteU0080", "\xC2\x80", {u'\u0080'}},
    {"FirstThreeByteU0800", "\xE0\xA0\x80", {u'\u0800'}},
    {"LastBeforeSurrogatesUD7FF", "\xED\x9F\xBF", {u'\uD7FF'}},
    {"FirstAfterSurrogatesUE000", "\xEE\x80\x80", {u'\uE000'}},
    {"LastOfPlaneZeroUFFFF", "\xEF\xBF\xBF", {u'\uFFFF'}},
    {"FirstFourByteU10000", "\xF0\x90\x80\x80", {u'\xD800', u'\xDC00'}},
    {"LastCodePointU10FFFF", "\xF4\x8F\xBF\xBF", {u'\xDBFF', u'\xDFFF'}},
};

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesTheExpectedCodeUnits) {
  const DecodeCase& c = GetParam();
  const std::u16string decoded = utf8ToWide(c.bytes);
  ASSERT_EQ(decoded.size(), c.expected.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    EXPECT_EQ(static_cast<unsigned>(decoded[i]), static_cast<unsigned>(c.expected[i]))
        << "code unit " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Decoding, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
