// The decoder against zlib: the same bytes on all that zlib makes, and the same verdict on damaged streams.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/inflate.h"

// Whatever zlib's encoder makes at every level, strategy and flush comes back byte for byte at
// every output size, whole and in pieces; on damaged streams both decoders give the same verdict
// and the same bytes.

namespace {

// Kinds of data that drive an encoder into different blocks and matches.
std::string randomBytes(std::size_t size, std::mt19937& rng) {
  std::string data(size, '\0');
  for (char& c : data) c = static_cast<char>(rng() & 0xFF);
  return data;
}

std::string smallAlphabet(std::size_t size, std::mt19937& rng) {
  std::string data(size, '\0');
  for (char& c : data) c = "aabbbcdee \n"[rng() % 11];
  return data;
}

// Rows of cells as a sheet holds them: many short and middle-distance matches.
std::string sheetRows(std::size_t size, std::mt19937& rng) {
  std::string data;
  for (int row = 1; data.size() < size; ++row) {
    data += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
            "\" t=\"s\"><v>" + std::to_string(rng() % 60) + "</v></c><c r=\"B" +
            std::to_string(row) + "\"><v>" + std::to_string(rng() % 100000) + "." +
            std::to_string(rng() % 100) + "</v></c></row>";
  }
  data.resize(size);
  return data;
}

// Runs of one byte and short periods: overlapping copies of every distance 1..9.
std::string shortPeriods(std::size_t size, std::mt19937& rng) {
  std::string data;
  while (data.size() < size) {
    const std::size_t period = 1 + rng() % 9;
    const std::string unit = randomBytes(period, rng);
    const std::size_t repeats = 1 + rng() % 80;
    for (std::size_t i = 0; i < repeats; ++i) data += unit;
  }
  data.resize(size);
  return data;
}

// Random blocks that come back 20 to 32 KiB later: the longest distances.
std::string farRepeats(std::size_t size, std::mt19937& rng) {
  std::string data;
  while (data.size() < size) {
    const std::string block = randomBytes(300 + rng() % 700, rng);
    data += block;
    data += randomBytes(20000 + rng() % 11000, rng);
    data += block;
  }
  data.resize(size);
  return data;
}

using Generator = std::string (*)(std::size_t, std::mt19937&);

struct DataKind {
  const char* name;
  Generator make;
};

// Messages show the kind's name, not its bytes.
void PrintTo(const DataKind& kind, std::ostream* os) { *os << kind.name; }

const DataKind kDataKinds[] = {{"RandomBytes", randomBytes},   {"SmallAlphabet", smallAlphabet},
                               {"SheetRows", sheetRows},       {"ShortPeriods", shortPeriods},
                               {"FarRepeats", farRepeats}};

struct Encoding {
  int level;
  int strategy;
  int memLevel = 8;
};

// A raw stream of `data`, handed to the encoder in pieces of `piece` bytes
// with `flush` after each (Z_NO_FLUSH for one stream of blocks as it likes).
std::vector<std::uint8_t> deflateRaw(const std::string& data, const Encoding& e,
                                     int flush = Z_NO_FLUSH, std::size_t piece = 0) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, e.level, Z_DEFLATED, -15, e.memLevel, e.strategy), Z_OK);
  const std::size_t step = piece == 0 ? std::max<std::size_t>(data.size(), 1) : piece;
  // Room for every flush's marker too, so that no call runs out of output.
  std::vector<std::uint8_t> out(deflateBound(&z, data.size()) + 64 + 16 * (data.size() / step + 1));
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  std::size_t at = 0;
  do {
    const std::size_t n = std::min(step, data.size() - at);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + at));
    z.avail_in = static_cast<uInt>(n);
    at += n;
    const bool last = at == data.size();
    const int rc = deflate(&z, last ? Z_FINISH : flush);
    EXPECT_TRUE(rc == Z_OK || rc == Z_STREAM_END);
    if (z.avail_out == 0) {
      const std::size_t used = out.size();
      out.resize(out.size() * 2);
      z.next_out = out.data() + used;
      z.avail_out = static_cast<uInt>(out.size() - used);
    }
  } while (at < data.size());
  // Z_FINISH may need more calls when the output filled.
  while (deflate(&z, Z_FINISH) == Z_OK) {
    const std::size_t used = z.total_out;
    out.resize(out.size() * 2);
    z.next_out = out.data() + used;
    z.avail_out = static_cast<uInt>(out.size() - used);
  }
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// zlib's own verdict and bytes, with the same limit on the output.
bool zlibInflate(const std::vector<std::uint8_t>& stream, std::size_t limit, std::string& out) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
  out.assign(limit, '\0');
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  return rc == Z_STREAM_END;
}

// As an extraction calls it: capacity and limit from the declared size.
bool inflateAsExtraction(const std::vector<std::uint8_t>& stream, std::size_t declared,
                         std::string& out) {
  out.clear();
  out.reserve(declared);
  return inflate(stream.data(), stream.size(), out, declared);
}

// The whole output of a stream decoded piece by piece; `ok` when it finished.
std::string inflateInPieces(const std::vector<std::uint8_t>& stream, std::size_t pieceSize,
                            bool& ok) {
  InflateStream decoder(stream.data(), stream.size(), pieceSize);
  std::string out;
  std::string_view piece;
  InflateProgress progress;
  while ((progress = inflateNext(decoder, piece)) == InflateProgress::kPiece) out.append(piece);
  out.append(piece);
  ok = progress == InflateProgress::kFinished;
  return out;
}

const Encoding kEncodings[] = {
    {0, Z_DEFAULT_STRATEGY}, {1, Z_DEFAULT_STRATEGY}, {2, Z_DEFAULT_STRATEGY},
    {3, Z_DEFAULT_STRATEGY}, {4, Z_DEFAULT_STRATEGY}, {5, Z_DEFAULT_STRATEGY},
    {6, Z_DEFAULT_STRATEGY}, {7, Z_DEFAULT_STRATEGY}, {8, Z_DEFAULT_STRATEGY},
    {9, Z_DEFAULT_STRATEGY}, {9, Z_DEFAULT_STRATEGY, 9}, {1, Z_DEFAULT_STRATEGY, 1},
    {6, Z_FILTERED},         {6, Z_HUFFMAN_ONLY},     {6, Z_RLE},
    {6, Z_FIXED},            {9, Z_FIXED},
};

class InflateAgainstZlib : public testing::TestWithParam<DataKind> {};

// Every level and strategy on a few sizes around the fast loop's limits and
// the encoder's block sizes.
TEST_P(InflateAgainstZlib, EveryLevelAndStrategyComesBack) {
  std::mt19937 rng(7);
  for (std::size_t size : {std::size_t{1000}, std::size_t{65535}, std::size_t{65536},
                           std::size_t{70001}, std::size_t{300000}}) {
    const std::string data = GetParam().make(size, rng);
    for (const Encoding& e : kEncodings) {
      const std::vector<std::uint8_t> stream = deflateRaw(data, e);
      std::string out;
      EXPECT_TRUE(inflateAsExtraction(stream, data.size(), out))
          << "size " << size << " level " << e.level << " strategy " << e.strategy;
      EXPECT_TRUE(out == data) << "size " << size << " level " << e.level << " strategy "
                               << e.strategy;
    }
  }
}

// Every output size from 0 to 700 bytes: the ends of the output and the
// input fall on every position of the careful and the fast loop.
TEST_P(InflateAgainstZlib, EveryOutputSizeComesBack) {
  std::mt19937 rng(11);
  const std::string whole = GetParam().make(700, rng);
  for (const Encoding& e : {Encoding{1, Z_DEFAULT_STRATEGY}, Encoding{6, Z_DEFAULT_STRATEGY},
                            Encoding{6, Z_FIXED}, Encoding{6, Z_HUFFMAN_ONLY},
                            Encoding{0, Z_DEFAULT_STRATEGY}}) {
    for (std::size_t size = 0; size <= whole.size(); ++size) {
      const std::string data = whole.substr(0, size);
      const std::vector<std::uint8_t> stream = deflateRaw(data, e);
      std::string exact;
      EXPECT_TRUE(inflateAsExtraction(stream, size, exact)) << "size " << size;
      EXPECT_TRUE(exact == data) << "size " << size << " level " << e.level;
      // No hint at all, and a limit one byte short.
      std::string grown;
      EXPECT_TRUE(inflate(stream.data(), stream.size(), grown)) << "size " << size;
      EXPECT_TRUE(grown == data) << "size " << size;
      if (size > 0) {
        std::string cut;
        EXPECT_FALSE(inflateAsExtraction(stream, size - 1, cut)) << "size " << size;
      }
    }
  }
}

// Flushes end blocks mid-byte, add empty stored blocks (sync, full) and
// empty fixed blocks (partial).
TEST_P(InflateAgainstZlib, FlushedStreamsComeBack) {
  std::mt19937 rng(13);
  const std::string data = GetParam().make(200000, rng);
  for (int flush : {Z_SYNC_FLUSH, Z_FULL_FLUSH, Z_PARTIAL_FLUSH, Z_BLOCK}) {
    for (std::size_t piece : {std::size_t{1}, std::size_t{777}, std::size_t{40000}}) {
      const std::string part = piece == 1 ? data.substr(0, 3000) : data;
      const std::vector<std::uint8_t> stream =
          deflateRaw(part, {6, Z_DEFAULT_STRATEGY}, flush, piece);
      std::string out;
      EXPECT_TRUE(inflateAsExtraction(stream, part.size(), out))
          << "flush " << flush << " piece " << piece;
      EXPECT_TRUE(out == part) << "flush " << flush << " piece " << piece;
    }
  }
}

// Pieces of every size from 1 KiB to 1 KiB + 300 split the output at ever
// other places, inside stored blocks, matches and Huffman blocks alike, and
// the window moves down several times.
TEST_P(InflateAgainstZlib, EverySplitIntoPiecesComesBack) {
  std::mt19937 rng(19);
  const std::string data = GetParam().make(250000, rng);
  for (const Encoding& e : {Encoding{6, Z_DEFAULT_STRATEGY}, Encoding{0, Z_DEFAULT_STRATEGY},
                            Encoding{6, Z_FIXED}}) {
    const std::vector<std::uint8_t> stream = deflateRaw(data, e);
    for (std::size_t pieceSize = 1024; pieceSize <= 1024 + 300; ++pieceSize) {
      bool ok = false;
      EXPECT_TRUE(inflateInPieces(stream, pieceSize, ok) == data)
          << "level " << e.level << " piece " << pieceSize;
      EXPECT_TRUE(ok);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Inflate, InflateAgainstZlib, testing::ValuesIn(kDataKinds),
                         [](const testing::TestParamInfo<DataKind>& tested) {
                           return std::string(tested.param.name);
                         });

// Damaged streams: a few flipped bits, a changed byte, a cut, or bytes
// spliced from another stream. Both decoders must call the same streams
// valid and, for those, make the same bytes.
TEST(InflateAgainstZlib, DamagedStreamsGetTheSameVerdict) {
  std::mt19937 rng(17);
  const Encoding encodings[] = {{6, Z_DEFAULT_STRATEGY}, {6, Z_FIXED}, {1, Z_HUFFMAN_ONLY},
                                {0, Z_DEFAULT_STRATEGY}, {9, Z_RLE}};
  constexpr std::size_t kLimit = 1 << 20;
  int valid = 0, invalid = 0;
  for (int round = 0; round < 6000; ++round) {
    const DataKind& kind = kDataKinds[rng() % std::size(kDataKinds)];
    const std::string data = kind.make(1 + rng() % 2000, rng);
    std::vector<std::uint8_t> stream = deflateRaw(data, encodings[rng() % std::size(encodings)]);
    switch (rng() % 4) {
      case 0:
        for (int flips = 1 + static_cast<int>(rng() % 3); flips > 0; --flips) {
          stream[rng() % stream.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
        }
        break;
      case 1:
        stream[rng() % stream.size()] = static_cast<std::uint8_t>(rng());
        break;
      case 2:
        stream.resize(rng() % stream.size());
        break;
      default: {
        const std::vector<std::uint8_t> other = deflateRaw(smallAlphabet(500, rng), {6, Z_DEFAULT_STRATEGY});
        const std::size_t at = rng() % stream.size();
        stream.resize(at);
        stream.insert(stream.end(), other.begin() + static_cast<std::ptrdiff_t>(rng() % other.size()),
                      other.end());
        break;
      }
    }
    std::string ours;
    const bool ok = inflate(stream.data(), stream.size(), ours, kLimit);
    std::string reference;
    const bool referenceOk = zlibInflate(stream, kLimit, reference);
    ASSERT_EQ(ok, referenceOk) << "round " << round;
    bool piecesOk = false;
    const std::string pieces = inflateInPieces(stream, 1024 + rng() % 3000, piecesOk);
    ASSERT_EQ(piecesOk, ok) << "round " << round;
    if (ok) {
      ASSERT_TRUE(ours == reference) << "round " << round;
      ASSERT_TRUE(pieces == reference) << "round " << round;
      ++valid;
    } else {
      ++invalid;
    }
  }
  // Both kinds of verdict were given often enough to mean something.
  EXPECT_GT(valid, 300);
  EXPECT_GT(invalid, 1500);
}

}  // namespace
