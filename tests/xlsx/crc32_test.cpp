// CRC-32: known values, the bitwise definition, and pieces against the whole.
#include "xlsx/crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "zip_layout.h"

namespace {

// Checks updateCrc32 in three ways: against fixed results, against a bit-by-bit computation on
// random bytes, and by feeding one buffer in two calls. A checksum starts from 0, and the result
// of one call is the starting value of the next.
std::uint32_t crcOf(const std::string& data) {
  return updateCrc32(0, reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
}

TEST(Crc32, KnownValues) {
  EXPECT_EQ(crcOf(""), 0u);
  EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
  EXPECT_EQ(crcOf("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(crcOf(std::string(32, '\0')), 0x190A55ADu);
  EXPECT_EQ(crcOf(std::string(32, '\xFF')), 0xFF6CAB0Bu);
}

// Every length around the 16-byte steps, at every alignment within a step.
TEST(Crc32, AgreesWithTheBitwiseDefinition) {
  // The fixed seed gives the same bytes on every run, so a reported offset and length can be
  // reproduced.
  std::mt19937 rng(7);
  // The largest offset, 15, plus 300 bytes ends at 315, so substr never shortens a piece.
  std::string data(16 + 300, '\0');
  for (char& c : data) c = static_cast<char>(rng());
  for (std::size_t offset = 0; offset < 16; ++offset) {
    for (std::size_t length = 0; length <= 300; ++length) {
      const std::string piece = data.substr(offset, length);
      ASSERT_EQ(crcOf(piece), bitwiseCrc32(piece)) << "offset " << offset << " length " << length;
    }
  }
}

TEST(Crc32, PiecesGiveTheSameAsTheWhole) {
  std::string data;
  for (int i = 0; i < 5000; ++i) data += static_cast<char>(i * 31 + i / 7);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
  // Splits at 0 and at the full size make one of the two calls empty, which must leave the
  // checksum unchanged.
  for (std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                            std::size_t{17}, std::size_t{2500}, data.size()}) {
    const std::uint32_t first = updateCrc32(0, bytes, split);
    EXPECT_EQ(updateCrc32(first, bytes + split, data.size() - split), crcOf(data))
        << "split at " << split;
  }
}

}  // namespace
