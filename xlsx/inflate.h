#pragma once
// Raw DEFLATE (RFC 1951) decoder: whole streams into a growing byte string.
#include <cstddef>
#include <cstdint>
#include <string>

// No genuine workbook part comes near this; a crafted stream that would inflate
// beyond it is rejected like any damaged one, so peak memory stays bounded.
inline constexpr std::size_t kMaxInflatedSize = std::size_t{1} << 30;  // 1 GiB

// Appends the decoded bytes to `output`. True when a final block was decoded
// completely; false on any error or when the output would exceed `maxOutput`
// (then `output` holds a partial result that the caller discards).
bool inflate(const std::uint8_t* input, std::size_t length, std::string& output,
             std::size_t maxOutput = kMaxInflatedSize);
