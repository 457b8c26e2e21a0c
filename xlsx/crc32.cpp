// CRC-32 by slicing-by-16: sixteen bytes per step through sixteen 256-entry tables.
#include "xlsx/crc32.h"

namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;
constexpr int kSlices = 16;

// tables[0] is the classic byte table; tables[k][b] is the CRC of byte b
// followed by k zero bytes, so k bytes further on fold in with one look-up.
struct CrcTables {
  std::uint32_t t[kSlices][256];
};

constexpr CrcTables makeTables() {
  CrcTables tables{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (kPolynomial & (0u - (crc & 1u)));
    tables.t[0][byte] = crc;
  }
  for (int k = 1; k < kSlices; ++k) {
    for (int byte = 0; byte < 256; ++byte) {
      const std::uint32_t previous = tables.t[k - 1][byte];
      tables.t[k][byte] = (previous >> 8) ^ tables.t[0][previous & 0xFFu];
    }
  }
  return tables;
}

constexpr CrcTables kTables = makeTables();

// Four bytes as a little-endian word, whatever the alignment.
std::uint32_t load32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

std::uint32_t lookUp(int slice, std::uint32_t word, int shift) {
  return kTables.t[slice][(word >> shift) & 0xFFu];
}

}  // namespace

std::uint32_t updateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
  crc = ~crc;
  while (length >= kSlices) {
    const std::uint32_t a = load32(data) ^ crc;
    const std::uint32_t b = load32(data + 4);
    const std::uint32_t c = load32(data + 8);
    const std::uint32_t d = load32(data + 12);
    crc = lookUp(15, a, 0) ^ lookUp(14, a, 8) ^ lookUp(13, a, 16) ^ lookUp(12, a, 24) ^
          lookUp(11, b, 0) ^ lookUp(10, b, 8) ^ lookUp(9, b, 16) ^ lookUp(8, b, 24) ^
          lookUp(7, c, 0) ^ lookUp(6, c, 8) ^ lookUp(5, c, 16) ^ lookUp(4, c, 24) ^
          lookUp(3, d, 0) ^ lookUp(2, d, 8) ^ lookUp(1, d, 16) ^ lookUp(0, d, 24);
    data += kSlices;
    length -= kSlices;
  }
  while (length-- > 0) crc = (crc >> 8) ^ kTables.t[0][(crc ^ *data++) & 0xFFu];
  return ~crc;
}
