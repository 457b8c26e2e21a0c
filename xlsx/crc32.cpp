// CRC-32 by carry-less multiplication where the processor has it, else by slicing-by-16.
#include "xlsx/crc32.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TAVREN_CRC32_CLMUL 1
#endif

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

// The register form (not inverted) over any number of bytes.
std::uint32_t slicedCrc(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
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
  return crc;
}

#ifdef TAVREN_CRC32_CLMUL

// Below this the folding's fixed cost outweighs what it saves.
constexpr std::size_t kFoldMinimum = 64;

// Folding constants for the reflected polynomial: x^k mod P for the distances
// the folds span (4 x 128 bits, then 128), the step from 64 to 32 bits, and
// P with its Barrett quotient for the last reduction; each shifted as the
// bit-reflected domain needs.
constexpr std::uint64_t kFold512[2] = {0x0154442bd4, 0x01c6e41596};
constexpr std::uint64_t kFold128[2] = {0x01751997d0, 0x00ccaa009e};
constexpr std::uint64_t kFold64 = 0x0163cd6124;
constexpr std::uint64_t kBarrett[2] = {0x01db710641, 0x01f7011641};

__attribute__((target("pclmul,sse4.1"))) __m128i pair(const std::uint64_t (&k)[2]) {
  return _mm_set_epi64x(static_cast<long long>(k[1]), static_cast<long long>(k[0]));
}

// One 128-bit lane carried 128 bits further and added to the next data.
__attribute__((target("pclmul,sse4.1"))) __m128i fold(__m128i lane, __m128i k, __m128i next) {
  const __m128i low = _mm_clmulepi64_si128(lane, k, 0x00);
  const __m128i high = _mm_clmulepi64_si128(lane, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

__attribute__((target("pclmul,sse4.1"))) __m128i load128(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The register form over a multiple of 16 bytes, at least 64: four lanes fold
// 64 bytes a step, then they fold into one, and that reduces to 32 bits.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t foldedCrc(std::uint32_t crc,
                                                                  const std::uint8_t* data,
                                                                  std::size_t length) {
  __m128i x1 = _mm_xor_si128(load128(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = load128(data + 16);
  __m128i x3 = load128(data + 32);
  __m128i x4 = load128(data + 48);
  data += 64;
  length -= 64;
  const __m128i k512 = pair(kFold512);
  while (length >= 64) {
    x1 = fold(x1, k512, load128(data));
    x2 = fold(x2, k512, load128(data + 16));
    x3 = fold(x3, k512, load128(data + 32));
    x4 = fold(x4, k512, load128(data + 48));
    data += 64;
    length -= 64;
  }
  const __m128i k128 = pair(kFold128);
  x1 = fold(x1, k128, x2);
  x1 = fold(x1, k128, x3);
  x1 = fold(x1, k128, x4);
  while (length >= 16) {
    x1 = fold(x1, k128, load128(data));
    data += 16;
    length -= 16;
  }

  // 128 bits to 64, then to 32 + 64 ahead of the Barrett reduction.
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  x2 = _mm_clmulepi64_si128(x1, k128, 0x10);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_and_si128(x1, low32);
  x1 = _mm_clmulepi64_si128(x1, _mm_cvtsi64_si128(static_cast<long long>(kFold64)), 0x00);
  x1 = _mm_xor_si128(x1, x2);

  const __m128i barrett = pair(kBarrett);
  x2 = _mm_and_si128(x1, low32);
  x2 = _mm_clmulepi64_si128(x2, barrett, 0x10);
  x2 = _mm_and_si128(x2, low32);
  x2 = _mm_clmulepi64_si128(x2, barrett, 0x00);
  x1 = _mm_xor_si128(x1, x2);
  return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}

// Asked on every call: the answer is a flag the run time has already set.
bool canFold() { return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1"); }

#endif

}  // namespace

std::uint32_t updateCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
  crc = ~crc;
#ifdef TAVREN_CRC32_CLMUL
  if (length >= kFoldMinimum && canFold()) {
    const std::size_t folded = length & ~std::size_t{15};
    crc = foldedCrc(crc, data, folded);
    data += folded;
    length -= folded;
  }
#endif
  return ~slicedCrc(crc, data, length);
}
