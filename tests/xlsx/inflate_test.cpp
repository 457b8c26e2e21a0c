// The decoder on hand-written bit streams: every block type, malformed streams, the output limit, pieces.
#include "xlsx/inflate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bit_writer.h"

namespace {

// Parameterised tests are named after their case, so ctest -R picks one out.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& tested) {
  return tested.param.name;
}

std::string inflateAll(const std::vector<std::uint8_t>& stream, bool& ok,
                       std::size_t maxOutput = kMaxInflatedSize) {
  std::string out;
  ok = inflate(stream.data(), stream.size(), out, maxOutput);
  return out;
}

// The whole output of a stream decoded piece by piece; `ok` when it finished.
std::string inflateInPieces(const std::vector<std::uint8_t>& stream, std::size_t pieceSize,
                            bool& ok) {
  InflateStream decoder(stream.data(), stream.size(), pieceSize);
  std::string out;
  std::string_view piece;
  InflateProgress progress;
  while ((progress = inflateNext(decoder, piece)) == InflateProgress::kPiece) {
    if (piece.empty() || piece.size() > std::max<std::size_t>(pieceSize, 1024)) {
      ok = false;
      return out;  // a piece must be some bytes and no more than asked for
    }
    out.append(piece);
  }
  out.append(piece);
  ok = progress == InflateProgress::kFinished;
  return out;
}

// A two-symbol literal code ('a' and end of block, one bit each) shared by
// several dynamic-block cases.
DynamicCodes twoSymbolCode() {
  return DynamicCodes(lengthsWith(257, {{'a', 1}, {256, 1}}), {1});
}

// 32 KiB that start with "ABC": only the farthest distance reaches those.
std::string windowOfZ() { return "ABC" + std::string(32768 - 3, 'z'); }

// Streams that decode, with what they decode to.
struct StreamCase {
  const char* name;
  std::function<void(BitWriter&)> write;
  std::string expected;
};

// Test names and messages show the case name, not its bytes.
void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

struct RejectedCase {
  const char* name;
  std::function<void(BitWriter&)> write;
};

void PrintTo(const RejectedCase& c, std::ostream* os) { *os << c.name; }

const StreamCase kDecodingCases[] = {
    {"EmptyFinalStoredBlock", [](BitWriter& w) { w.header(true, 0).storedBody(""); }, ""},
    {"StoredBlockAfterFixedBlockMidByte",
     [](BitWriter& w) {
       w.header(false, 1);
       fixedText(w, "ab");
       fixedLiteral(w, 256);
       // 3 + 16 + 7 bits so far: the stored header sits in the middle of byte 3.
       w.header(true, 0).storedBody("cd");
     },
     "abcd"},
    {"StoredHeaderByteWithJunkBitsAfterType",
     [](BitWriter& w) {
       w.header(false, 0).field(0x1F, 5).storedBody("xy");
       w.header(true, 1);
       fixedText(w, "z");
       fixedLiteral(w, 256);
     },
     "xyz"},
    {"TwoFixedBlocksWithReferenceAcrossThem",
     [](BitWriter& w) {
       w.header(false, 1);
       fixedText(w, "abc");
       fixedLiteral(w, 256);
       w.header(true, 1);
       fixedText(w, "abc");
       fixedCopy(w, 6, 6);
       fixedLiteral(w, 256);
     },
     "abcabcabcabc"},
    {"ManyEmptyFixedBlocksBetweenText",
     [](BitWriter& w) {
       // The fixed tables are shared by all blocks: an empty block in
       // between must leave them and the output window as they were.
       w.header(false, 1);
       fixedText(w, "ab");
       fixedLiteral(w, 256);
       for (int i = 0; i < 3000; ++i) {
         w.header(false, 1);
         fixedLiteral(w, 256);
       }
       w.header(true, 1);
       fixedText(w, "c");
       fixedCopy(w, 4, 3);
       fixedLiteral(w, 256);
     },
     "abcabca"},
    {"DistanceOneLength258RepeatsLastByte",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "qx");
       fixedCopy(w, 258, 1);
       fixedLiteral(w, 256);
     },
     "q" + std::string(259, 'x')},
    {"DistanceEqualToOutputSoFar",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "xy");
       fixedCopy(w, 3, 2);
       fixedLiteral(w, 256);
     },
     "xyxyx"},
    {"LongestDistanceWithAllExtraBits",
     [](BitWriter& w) {
       w.header(false, 0).storedBody(windowOfZ());
       w.header(true, 1);
       fixedCopy(w, 3, 32768);
       fixedLiteral(w, 256);
     },
     windowOfZ() + "ABC"},
    {"DynamicWithSingleDistanceCodeOfLengthOne",
     [](BitWriter& w) {
       // Literal code complete with four 2-bit codes; the distance code has
       // only symbol 1 (distance 2) with one bit: incomplete, yet valid.
       const DynamicCodes codes(lengthsWith(259, {{'a', 2}, {'b', 2}, {256, 2}, {258, 2}}),
                                {0, 1});
       codes.header(w, true);
       codes.literal(w, 'a');
       codes.literal(w, 'b');
       codes.copy(w, 4, 2);
       codes.literal(w, 256);
     },
     "ababab"},
    {"DynamicRepeatOfPreviousLength",
     [](BitWriter& w) {
       // 'a'..'f' (97..102) get length 3 through one literal and a 16 repeating it 5 times;
       // with 256 and 257 that makes the 8 codes of length 3.
       dynamicHeader(w, true, 258, 1,
                     {{18, 97 - 11}, {3}, {16, 5 - 3}, {18, 138 - 11}, {18, 15 - 11}, {3}, {3}, {1}});
       const DynamicCodes codes(
           lengthsWith(258, {{'a', 3}, {'b', 3}, {'c', 3}, {'d', 3}, {'e', 3}, {'f', 3}, {256, 3}, {257, 3}}),
           {1});
       codes.literal(w, 'e');
       codes.literal(w, 'a');
       codes.literal(w, 'f');
       codes.literal(w, 256);
     },
     "eaf"},
    {"DynamicCodesOfEveryLengthUpTo15",
     [](BitWriter& w) {
       // Literal codes of 1 to 13 bits for 'a'..'m', 14 bits for length 3,
       // 15 bits for end of block and 'z'; distance codes of 1 to 14 bits
       // for symbols 0..13 and 15 bits for 14 and 15: both codes need
       // subtables, and each length is used.
       std::vector<std::pair<int, int>> literals;
       for (int i = 0; i < 13; ++i) literals.push_back({'a' + i, i + 1});
       literals.insert(literals.end(), {{257, 14}, {256, 15}, {'z', 15}});
       std::vector<int> distances;
       for (int i = 0; i < 14; ++i) distances.push_back(i + 1);
       distances.insert(distances.end(), {15, 15});
       const DynamicCodes codes(lengthsWith(258, literals), distances);
       codes.header(w, true);
       for (int round = 0; round < 16; ++round) {
         for (const auto& [symbol, length] : literals) {
           if (symbol < 256) codes.literal(w, symbol);
         }
       }
       codes.copy(w, 3, 1);      // distance symbol 0, one bit
       codes.copy(w, 3, 14);     // symbol 7, eight bits
       codes.copy(w, 3, 130);    // symbol 14, fifteen bits
       codes.copy(w, 3, 200);    // symbol 15, fifteen bits
       codes.literal(w, 256);
     },
     [] {
       std::string out;
       for (int round = 0; round < 16; ++round) out += "abcdefghijklmz";
       for (std::size_t distance : {1u, 14u, 130u, 200u}) {
         for (int i = 0; i < 3; ++i) out += out[out.size() - distance];
       }
       return out;
     }()},
    {"DynamicEndOfBlockAsTheOnlyCode",
     [](BitWriter& w) {
       // One literal/length code of one bit, as the reference decoders allow,
       // and no distance code; then a stored block.
       const DynamicCodes codes(lengthsWith(257, {{256, 1}}), {0});
       codes.header(w, false);
       codes.literal(w, 256);
       w.header(true, 0).storedBody("s");
     },
     "s"},
    {"DynamicLiteralsWithoutDistanceCode",
     [](BitWriter& w) {
       const DynamicCodes codes(lengthsWith(257, {{'a', 1}, {256, 1}}), {0});
       codes.header(w, true);
       codes.literal(w, 'a');
       codes.literal(w, 256);
     },
     "a"},
};

// Streams the decoder must reject.
const RejectedCase kRejectedCases[] = {
    {"DistanceOneBeyondOutputSoFar",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "xy");
       fixedCopy(w, 3, 3);
       fixedLiteral(w, 256);
     },},
    {"BlockType3", [](BitWriter& w) { w.header(true, 3).field(0, 13); }},
    {"StoredLenNlenMismatch",
     [](BitWriter& w) { w.header(true, 0).rawByte(2).rawByte(0).rawByte(0xFD).rawByte(0xFE).raw("ab"); },},
    {"StoredDataRunsPastInput",
     [](BitWriter& w) { w.header(true, 0).rawByte(3).rawByte(0).rawByte(0xFC).rawByte(0xFF).raw("ab"); },},
    {"StoredLenCutAfterOneByte", [](BitWriter& w) { w.header(true, 0).rawByte(0); }},
    {"FixedLiteralSymbol286",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "a");
       fixedLiteral(w, 286);
       w.field(0, 16);
     },},
    {"FixedLiteralSymbol287",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "a");
       fixedLiteral(w, 287);
       w.field(0, 16);
     },},
    {"FixedDistanceSymbol30",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "a");
       fixedLiteral(w, 257);
       w.code(30, 5).field(0, 16);
     },},
    {"FixedDistanceSymbol31",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "a");
       fixedLiteral(w, 257);
       w.code(31, 5).field(0, 16);
     },},
    {"NoFinalBlock",
     [](BitWriter& w) {
       w.header(false, 1);
       fixedText(w, "a");
       fixedLiteral(w, 256);
     },},
    {"DynamicLiteralCodeOverSubscribed",
     [](BitWriter& w) {
       DynamicCodes(lengthsWith(257, {{'a', 1}, {'b', 1}, {256, 1}}), {1}).header(w, true);
       w.field(0, 16);
     },},
    {"DynamicDistanceCodeOverSubscribed",
     [](BitWriter& w) {
       DynamicCodes(lengthsWith(257, {{'a', 1}, {256, 1}}), {1, 1, 1}).header(w, true);
       w.field(0, 16);
     },},
    {"DynamicCodeLengthCodeOverSubscribed",
     [](BitWriter& w) {
       w.header(true, 2).field(0, 5).field(0, 5).field(0, 4);
       w.field(1, 3).field(1, 3).field(1, 3).field(0, 3);  // three 1-bit codes
       w.field(0, 16);
     },},
    {"DynamicHlitAbove286",
     [](BitWriter& w) { w.header(true, 2).field(30, 5).field(0, 5).field(0, 4).field(0, 32); },},
    {"DynamicHdistAbove30",
     [](BitWriter& w) { w.header(true, 2).field(0, 5).field(30, 5).field(0, 4).field(0, 32); },},
    {"DynamicUnusedCodeOfLoneDistanceCode",
     [](BitWriter& w) {
       // The one distance code is 0; 1 is no code.
       const DynamicCodes codes(lengthsWith(259, {{'a', 2}, {'b', 2}, {256, 2}, {258, 2}}), {0, 1});
       codes.header(w, true);
       codes.literal(w, 'a');
       codes.literal(w, 'b');
       codes.literal(w, 258);
       w.code(1, 1).field(0, 16);
     },},
    {"DynamicUnusedCodeOfLoneLiteralCode",
     [](BitWriter& w) {
       DynamicCodes(lengthsWith(257, {{256, 1}}), {0}).header(w, true);
       w.code(1, 1).field(0, 16);
     },},
    // Streams a lenient decoder takes, each with one fault the reference
    // decoders reject where it is read.
    {"DynamicRepeatBeforeAnyLength",
     [](BitWriter& w) {
       // 16 first: there is no previous length to repeat.
       dynamicHeader(w, true, 257, 1,
                     {{16, 0}, {18, 94 - 11}, {1}, {18, 138 - 11}, {17, 10 - 3}, {17, 10 - 3}, {1}, {1}});
       const DynamicCodes codes = twoSymbolCode();
       codes.literal(w, 'a');
       codes.literal(w, 256);
     },},
    {"DynamicRepeatPastEndOfLengths",
     [](BitWriter& w) {
       // The last 18 asks for 138 zeros where only one length is left.
       dynamicHeader(w, true, 257, 2,
                     {{18, 97 - 11}, {1}, {18, 138 - 11}, {18, 20 - 11}, {1}, {1}, {18, 127}});
       const DynamicCodes codes = twoSymbolCode();
       codes.literal(w, 'a');
       codes.literal(w, 256);
     },},
    {"DynamicCodeLengthCodeIncomplete",
     [](BitWriter& w) {
       twoSymbolCode().header(w, true, incompleteCodeLengthCode());
       twoSymbolCode().literal(w, 'a');
       twoSymbolCode().literal(w, 256);
     },},
    {"DynamicLiteralCodeIncomplete",
     [](BitWriter& w) {
       // 'a' is 0 and end of block 10: 11 is left unused.
       const DynamicCodes codes(lengthsWith(257, {{'a', 1}, {256, 2}}), {1});
       codes.header(w, true);
       codes.literal(w, 'a');
       codes.literal(w, 256);
     },},
    {"DynamicDistanceCodeIncomplete",
     [](BitWriter& w) {
       const DynamicCodes codes(lengthsWith(258, {{'a', 1}, {256, 2}, {257, 2}}), {2, 2});
       codes.header(w, true);
       codes.literal(w, 'a');
       codes.copy(w, 3, 1);
       codes.literal(w, 256);
     },},
    {"DynamicLoneDistanceCodeOfTwoBits",
     [](BitWriter& w) {
       const DynamicCodes codes(lengthsWith(258, {{'a', 1}, {256, 2}, {257, 2}}), {2});
       codes.header(w, true);
       codes.literal(w, 'a');
       codes.copy(w, 3, 1);
       codes.literal(w, 256);
     },},
};

class DecodingTest : public testing::TestWithParam<StreamCase> {};

TEST_P(DecodingTest, DecodesToExpectedBytes) {
  BitWriter w;
  GetParam().write(w);
  bool ok = false;
  const std::string out = inflateAll(w.bytes, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out, GetParam().expected);
}

// The missing part of a cut stream is still in memory right behind the
// given length: the decoder must not look at it.
TEST_P(DecodingTest, EveryCutOffPrefixFails) {
  BitWriter w;
  GetParam().write(w);
  const std::size_t size = w.bytes.size();
  for (std::size_t cut = 0; cut < size; ++cut) {
    // Long stored runs are only cut near their two ends.
    if (cut > 64 && cut + 64 < size) continue;
    std::string out;
    EXPECT_FALSE(inflate(w.bytes.data(), cut, out)) << "cut at " << cut;
  }
}

TEST_P(DecodingTest, TrailingBytesAreIgnored) {
  BitWriter w;
  GetParam().write(w);
  std::vector<std::uint8_t> padded = w.bytes;
  for (int junk : {0xFF, 0x00, 0x03, 0xA5}) padded.push_back(static_cast<std::uint8_t>(junk));
  bool ok = false;
  const std::string out = inflateAll(padded, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(out, GetParam().expected);
}

TEST_P(DecodingTest, PiecesMakeTheSameBytes) {
  BitWriter w;
  GetParam().write(w);
  for (std::size_t pieceSize : {std::size_t{1}, std::size_t{1024}, std::size_t{1031}, std::size_t{4096}}) {
    bool ok = false;
    EXPECT_EQ(inflateInPieces(w.bytes, pieceSize, ok), GetParam().expected) << pieceSize;
    EXPECT_TRUE(ok) << pieceSize;
  }
}

INSTANTIATE_TEST_SUITE_P(Inflate, DecodingTest, testing::ValuesIn(kDecodingCases),
                         caseName<StreamCase>);

class RejectedTest : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedTest, Fails) {
  BitWriter w;
  GetParam().write(w);
  bool ok = true;
  inflateAll(w.bytes, ok);
  EXPECT_FALSE(ok);
}

TEST_P(RejectedTest, FailsInPiecesAndStaysFailed) {
  BitWriter w;
  GetParam().write(w);
  bool ok = true;
  inflateInPieces(w.bytes, 1024, ok);
  EXPECT_FALSE(ok);
  InflateStream decoder(w.bytes.data(), w.bytes.size(), 1024);
  std::string_view piece;
  while (inflateNext(decoder, piece) == InflateProgress::kPiece) {
  }
  EXPECT_EQ(inflateNext(decoder, piece), InflateProgress::kFailed);
  EXPECT_TRUE(piece.empty());
}

INSTANTIATE_TEST_SUITE_P(Inflate, RejectedTest, testing::ValuesIn(kRejectedCases),
                         caseName<RejectedCase>);

// Output limit: each way of producing bytes stops exactly at the limit.
struct LimitCase {
  const char* name;
  std::function<void(BitWriter&)> write;
  std::size_t fullSize;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

const LimitCase kLimitCases[] = {
    {"Literals",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, std::string(5000, 'l'));
       fixedLiteral(w, 256);
     },
     5000},
    {"BackReferences",
     [](BitWriter& w) {
       w.header(true, 1);
       fixedText(w, "r");
       for (int i = 0; i < 40; ++i) fixedCopy(w, 258, 1);
       fixedLiteral(w, 256);
     },
     1 + 40 * 258},
    {"StoredBlocks",
     [](BitWriter& w) {
       w.header(false, 0).storedBody(std::string(6000, 's'));
       w.header(true, 0).storedBody(std::string(100, 't'));
     },
     6100},
};

class LimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, OutputUpToTheLimitIsAcceptedOneByteMoreFails) {
  BitWriter w;
  GetParam().write(w);
  bool ok = false;
  EXPECT_EQ(inflateAll(w.bytes, ok, GetParam().fullSize).size(), GetParam().fullSize);
  EXPECT_TRUE(ok);
  const std::string partial = inflateAll(w.bytes, ok, GetParam().fullSize - 1);
  EXPECT_FALSE(ok);
  EXPECT_LE(partial.size(), GetParam().fullSize - 1);
}

INSTANTIATE_TEST_SUITE_P(Inflate, LimitTest, testing::ValuesIn(kLimitCases),
                         caseName<LimitCase>);

TEST(Inflate, BombOfManyBackReferencesStopsAtTheLimit) {
  // About 1 MB of fixed-block copies would make over 500 MB.
  BitWriter w;
  w.header(true, 1);
  fixedText(w, "b");
  for (int i = 0; i < 500000; ++i) fixedCopy(w, 258, 1);
  fixedLiteral(w, 256);
  bool ok = true;
  const std::string out = inflateAll(w.bytes, ok, 1 << 20);
  EXPECT_FALSE(ok);
  EXPECT_LE(out.size(), std::size_t{1} << 20);
}

// A block with no end-of-block code could never end: it is refused at its
// header, before any of its data reaches the output.
TEST(Inflate, BlockWithoutEndOfBlockCodeFailsBeforeItsData) {
  BitWriter w;
  w.header(false, 0).storedBody("ok");
  const DynamicCodes codes(lengthsWith(257, {{'a', 1}, {'b', 1}}), {0});
  codes.header(w, true);
  for (char c : std::string(64, 'a') + "b") codes.literal(w, c);
  bool ok = true;
  const std::string out = inflateAll(w.bytes, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(out, "ok");
}

// Every split of a long output: stored blocks cut anywhere, matches that
// reach back across pieces up to the farthest distance, and runs of copies.
TEST(Inflate, EverySplitOfPiecesMakesTheSameBytes) {
  BitWriter w;
  w.header(false, 0).storedBody(windowOfZ());
  w.header(false, 1);
  fixedCopy(w, 3, 32768);
  // Far more than the window holds, so that it moves down many times.
  for (int i = 0; i < 600; ++i) {
    fixedText(w, std::string(1, static_cast<char>('a' + i % 26)));
    fixedCopy(w, 258 - i % 40, 1 + (i % 40) * 811);
  }
  fixedLiteral(w, 256);
  w.header(false, 0).storedBody(std::string(3000, 's'));
  w.header(true, 1);
  fixedCopy(w, 258, 32768);
  fixedLiteral(w, 256);
  bool ok = false;
  const std::string whole = inflateAll(w.bytes, ok);
  ASSERT_TRUE(ok);
  ASSERT_GT(whole.size(), std::size_t{150000});
  for (std::size_t pieceSize = 1024; pieceSize <= 1024 + 300; ++pieceSize) {
    EXPECT_EQ(inflateInPieces(w.bytes, pieceSize, ok), whole) << pieceSize;
    EXPECT_TRUE(ok) << pieceSize;
  }
  EXPECT_EQ(inflateInPieces(w.bytes, 1 << 20, ok), whole);
}

TEST(Inflate, FinishedStreamStaysFinished) {
  BitWriter w;
  w.header(true, 0).storedBody("abc");
  InflateStream moved(w.bytes.data(), w.bytes.size());
  InflateStream decoder = std::move(moved);  // a stream can be handed on
  std::string_view piece;
  EXPECT_EQ(inflateNext(decoder, piece), InflateProgress::kFinished);
  EXPECT_EQ(piece, "abc");
  EXPECT_EQ(inflateNext(decoder, piece), InflateProgress::kFinished);
  EXPECT_TRUE(piece.empty());
}

TEST(Inflate, AppendsToExistingOutput) {
  BitWriter w;
  w.header(true, 0).storedBody("tail");
  std::string out = "head-";
  ASSERT_TRUE(inflate(w.bytes.data(), w.bytes.size(), out));
  EXPECT_EQ(out, "head-tail");
}

TEST(Inflate, EmptyInputFails) {
  std::string out;
  EXPECT_FALSE(inflate(nullptr, 0, out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
