// Any byte string through the CRC-32, whole and in pieces the input chooses: it must agree with zlib's.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "xlsx/crc32.h"

// The first bytes choose where the rest is cut and the CRC to start from; then the whole rest, at
// each of its first alignments, and the rest in those pieces must all give zlib's result.

namespace {

std::uint32_t zlibCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
  return static_cast<std::uint32_t>(crc32(crc, data, static_cast<uInt>(length)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::uint32_t start = data[0] | (std::uint32_t{data[1]} << 8) |
                              (std::uint32_t{data[2]} << 16) | (std::uint32_t{data[3]} << 24);
  const std::size_t cuts[3] = {data[4] * std::size_t{7}, data[5] * std::size_t{131}, data[6]};
  const std::uint8_t* rest = data + 8;
  const std::size_t length = size - 8;

  for (std::size_t offset = 0; offset < 16 && offset <= length; ++offset) {
    if (updateCrc32(start, rest + offset, length - offset) !=
        zlibCrc(start, rest + offset, length - offset)) {
      __builtin_trap();
    }
  }
  std::uint32_t ours = start;
  std::uint32_t theirs = start;
  std::size_t at = 0;
  for (int piece = 0; at < length; ++piece) {
    std::size_t n = cuts[piece % 3];
    if (n > length - at) n = length - at;
    if (n == 0) n = 1;
    ours = updateCrc32(ours, rest + at, n);
    theirs = zlibCrc(theirs, rest + at, n);
    if (ours != theirs) __builtin_trap();
    at += n;
  }
  return 0;
}
