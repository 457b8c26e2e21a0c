#pragma once
// Raw DEFLATE (RFC 1951) decoder: canonical Huffman codes read one bit at a time.
#include <cstddef>
#include <cstdint>
#include <string>

// No genuine workbook part comes near this; a crafted stream that would inflate
// beyond it is rejected like any damaged one, so peak memory stays bounded.
inline constexpr std::size_t kMaxInflatedSize = std::size_t{1} << 30;  // 1 GiB

struct BitReader {
  const std::uint8_t* next = nullptr;
  const std::uint8_t* end = nullptr;
  std::uint32_t bitBuffer = 0;
  std::int32_t bitCount = 0;
};

struct HuffmanTable {
  std::uint16_t counts[16] = {};
  std::uint16_t symbols[288] = {};
  std::uint16_t firstCode[16] = {};
  std::uint16_t firstIndex[16] = {};
};

// Appends the decoded bytes to `output`. True when a final block was decoded
// completely; false on any error or when the output would exceed `maxOutput`
// (then `output` holds a partial result that the caller discards).
bool inflate(const std::uint8_t* input, std::size_t length, std::string& output,
             std::size_t maxOutput = kMaxInflatedSize);
