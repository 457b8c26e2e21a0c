#pragma once
// A byte search of our own (16 bytes a step), so that the scan's speed does not rest on the C run
// time's.
#include <bit>
#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TAVREN_SSE2 1
#endif

// The rest of a search whose 16 bytes before `at` hold no `c` (out of line:
// long stretches are rare).
const char* findByteFar(const char* at, const char* end, char c);

// The first byte equal to `c` in [at, end), or nullptr. No byte outside the
// range is read. The scanner's targets are usually a few bytes away, so the
// first 16 are tested here without a call.
inline const char* findByteIn(const char* at, const char* end, char c) {
#if TAVREN_SSE2
  if (end - at >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const unsigned mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(c))));
    if (mask != 0) return at + std::countr_zero(mask);
    return findByteFar(at + 16, end, c);
  }
#endif
  for (; at < end; ++at) {
    if (*at == c) return at;
  }
  return nullptr;
}
