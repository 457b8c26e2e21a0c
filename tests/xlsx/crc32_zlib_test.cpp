// CRC-32 against zlib's: every length and alignment around the folding's steps, long runs, and chains of pieces.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "xlsx/crc32.h"

namespace {

std::uint32_t zlibCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
  return static_cast<std::uint32_t>(crc32(crc, data, static_cast<uInt>(length)));
}

std::vector<std::uint8_t> randomBytes(std::size_t size, std::mt19937& rng) {
  std::vector<std::uint8_t> data(size);
  for (std::uint8_t& b : data) b = static_cast<std::uint8_t>(rng());
  return data;
}

// Lengths from nothing across the 16- and 64-byte steps and the tails after
// them, at every offset within a cache line.
TEST(Crc32AgainstZlib, EveryShortLengthAtEveryAlignment) {
  std::mt19937 rng(11);
  const std::vector<std::uint8_t> data = randomBytes(64 + 600, rng);
  for (std::size_t offset = 0; offset < 64; ++offset) {
    for (std::size_t length = 0; length <= 600; ++length) {
      ASSERT_EQ(updateCrc32(0, data.data() + offset, length), zlibCrc(0, data.data() + offset, length))
          << "offset " << offset << " length " << length;
    }
  }
}

// Whole buffers of random sizes up to a few MiB, with bytes that stress the
// folding differently: random, all zero, all ones.
TEST(Crc32AgainstZlib, LongBuffers) {
  std::mt19937 rng(12);
  struct Fill {
    const char* name;
    int byte;  // -1: random
  };
  const Fill fills[] = {{"random", -1}, {"zeros", 0x00}, {"ones", 0xFF}};
  for (const Fill& fill : fills) {
    for (int round = 0; round < 8; ++round) {
      const std::size_t size = rng() % (std::size_t{4} << 20);
      std::vector<std::uint8_t> data =
          fill.byte < 0 ? randomBytes(size, rng) : std::vector<std::uint8_t>(size, static_cast<std::uint8_t>(fill.byte));
      const std::size_t offset = rng() % 16;
      ASSERT_EQ(updateCrc32(0, data.data() + offset, size - offset),
                zlibCrc(0, data.data() + offset, size - offset))
          << fill.name << " size " << size << " offset " << offset;
    }
  }
}

// A buffer fed in pieces of random lengths, short and long, starting from a
// previous CRC each time: each step agrees with zlib's step.
TEST(Crc32AgainstZlib, ChainedPieces) {
  std::mt19937 rng(13);
  const std::vector<std::uint8_t> data = randomBytes(std::size_t{1} << 20, rng);
  for (int round = 0; round < 50; ++round) {
    std::uint32_t ours = static_cast<std::uint32_t>(rng());  // any starting CRC, as a caller's previous result
    std::uint32_t theirs = ours;
    std::size_t at = 0;
    while (at < data.size()) {
      const std::size_t longest = rng() % 2 == 0 ? 100 : 70000;
      const std::size_t n = std::min(data.size() - at, static_cast<std::size_t>(rng() % longest));
      ours = updateCrc32(ours, data.data() + at, n);
      theirs = zlibCrc(theirs, data.data() + at, n);
      ASSERT_EQ(ours, theirs) << "round " << round << " at " << at << " piece " << n;
      at += n;
    }
  }
}

}  // namespace
