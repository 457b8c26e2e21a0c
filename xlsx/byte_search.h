#pragma once
// Our own byte search: the scan's speed must not rest on the C run time's (bytewise on Windows).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TAVREN_SSE2 1
#endif

// The rest of a search whose 16 bytes (at least) before `at` hold no `c`
// (out of line: long stretches are rare). The Windows build takes SSE2 steps
// of its own, since its C run time searches a byte at a time; elsewhere the C
// library's search, wider than SSE2, takes the long stretches.
const char* findByteFar(const char* at, const char* end, char c);

#if TAVREN_SSE2
// findByteFar in SSE2 steps, with the same precondition.
const char* findByteFarSse2(const char* at, const char* end, char c);
#endif

// The first byte equal to `c` in an 8-byte word read little-endian, or 8. The
// borrow of the zero-byte test can only mark bytes above a true match, so the
// lowest marked byte is exact.
inline int firstMatchInWord(std::uint64_t word, char c) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  const std::uint64_t marks = (x - kOnes) & ~x & kHighs;
  return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

// The first byte equal to `c` in [at, end), or nullptr. No byte outside the
// range is read. The scanner's targets are usually a few bytes away, so the
// first 32 are tested here, a word at a time and without a call: for such
// short distances that measured faster than 16-byte SSE2 steps. Only the
// last bytes of a short range, less than a word, are tested one by one.
inline const char* findByteIn(const char* at, const char* end, char c) {
  if constexpr (std::endian::native == std::endian::little) {
    const bool far = end - at >= 32;
    for (int words = 0; words < 4 && end - at >= 8; ++words, at += 8) {
      std::uint64_t word;
      std::memcpy(&word, at, sizeof word);
      const int index = firstMatchInWord(word, c);
      if (index < 8) return at + index;
    }
    if (far) return findByteFar(at, end, c);
  }
  for (; at < end; ++at) {
    if (*at == c) return at;
  }
  return nullptr;
}

// The same for a byte that is nearly always within 16 bytes (the end of a
// cell's value): there one SSE2 block measured faster than words.
inline const char* findNearByte(const char* at, const char* end, char c) {
#if TAVREN_SSE2
  if (end - at >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
    if (mask != 0) return at + std::countr_zero(mask);
    return findByteFar(at + 16, end, c);
  }
#endif
  return findByteIn(at, end, c);
}
