// The long stretches of the byte search: aligned SSE2 steps of 64 bytes, then 16, then the last.
#include "xlsx/byte_search.h"

#include <cstdint>
#include <cstring>

namespace {

#if TAVREN_SSE2
__m128i equalBytes(const char* at, __m128i wanted) {
  return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), wanted);
}

// Bit i set when byte i of the 16 at `at` is the wanted one.
unsigned matchMask16(const char* at, __m128i wanted) {
  return static_cast<unsigned>(_mm_movemask_epi8(equalBytes(at, wanted)));
}
#endif

}  // namespace

#if TAVREN_SSE2
const char* findByteFarSse2(const char* at, const char* end, char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  // From the 16-byte boundary at or before `at`: the bytes between were
  // tested by the caller, and loads that never straddle a cache line are
  // faster.
  at = reinterpret_cast<const char*>(reinterpret_cast<std::uintptr_t>(at) & ~std::uintptr_t{15});
  while (end - at >= 64) {
    const __m128i first = equalBytes(at, wanted);
    const __m128i second = equalBytes(at + 16, wanted);
    const __m128i third = equalBytes(at + 32, wanted);
    const __m128i fourth = equalBytes(at + 48, wanted);
    const __m128i any = _mm_or_si128(_mm_or_si128(first, second), _mm_or_si128(third, fourth));
    if (_mm_movemask_epi8(any) != 0) break;  // found below, 16 bytes a step
    at += 64;
  }
  while (end - at >= 16) {
    const unsigned mask = matchMask16(at, wanted);
    if (mask != 0) return at + std::countr_zero(mask);
    at += 16;
  }
  if (at == end) return nullptr;
  // The tail: one block that ends with the range. The caller has tested the
  // 16 bytes before `at`, so the block stays in the range, and its bytes
  // before `at` are known to differ from `c`.
  const char* const last = end - 16;
  const unsigned mask = matchMask16(last, wanted);
  return mask != 0 ? last + std::countr_zero(mask) : nullptr;
}
#endif

const char* findByteFar(const char* at, const char* end, char c) {
#if TAVREN_SSE2 && defined(_WIN32)
  return findByteFarSse2(at, end, c);
#else
  if (at >= end) return nullptr;
  return static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(end - at)));
#endif
}
