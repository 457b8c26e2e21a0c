// The byte search: the same answers as a plain loop, and no byte read outside the range it is
// given.
#include "xlsx/byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

const char* plainFind(const char* at, const char* end, char c) {
  for (; at < end; ++at) {
    if (*at == c) return at;
  }
  return nullptr;
}

#if TAVREN_SSE2
// The SSE2 steps of the long stretches, which only the Windows build takes
// by itself: after the 16 bytes its precondition wants tested.
const char* sse2Find(const char* at, const char* end, char c) {
  if (end - at < 16) return plainFind(at, end, c);
  if (const char* const found = plainFind(at, at + 16, c)) return found;
  return findByteFarSse2(at + 16, end, c);
}
#endif

using Search = const char* (*)(const char* at, const char* end, char c);

// The searches as the scanners call them, and the SSE2 steps on their own.
std::vector<Search> searches() {
#if TAVREN_SSE2
  return {findByteIn, findNearByte, sse2Find};
#else
  return {findByteIn, findNearByte};
#endif
}

// Every range of up to 200 bytes at every start within 32, over texts where
// the byte is absent, rare or common.
TEST(ByteSearch, AgreesWithAPlainLoop) {
  std::mt19937 rng(11);
  for (const unsigned oneIn : {0u, 150u, 40u, 7u, 1u}) {
    std::string text(32 + 200, '\0');
    for (char& c : text) {
      c = static_cast<char>(rng() % 255 + 1);  // never the byte searched for: 0
      if (oneIn != 0 && rng() % oneIn == 0) c = '\0';
    }
    for (std::size_t start = 0; start < 32; ++start) {
      for (std::size_t length = 0; length <= 200; ++length) {
        const char* const at = text.data() + start;
        for (const Search search : searches()) {
          ASSERT_EQ(search(at, at + length, '\0'), plainFind(at, at + length, '\0'))
              << "one in " << oneIn << ", start " << start << ", length " << length;
        }
      }
    }
  }
}

// Bytes with the high bit set compare as bytes, not as signed numbers.
TEST(ByteSearch, FindsEveryByteValue) {
  std::string text(256 + 100, 'x');
  for (int value = 0; value < 256; ++value) {
    text.assign(text.size(), static_cast<char>(value == 0 ? 1 : 0));
    for (const std::size_t position :
         {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{63}, std::size_t{64},
          std::size_t{99}, text.size() - 1}) {
      text[position] = static_cast<char>(value);
      for (const Search search : searches()) {
        const char* const found =
            search(text.data(), text.data() + text.size(), static_cast<char>(value));
        ASSERT_EQ(found, text.data() + position) << "value " << value << " at " << position;
      }
      text[position] = static_cast<char>(value == 0 ? 1 : 0);
    }
  }
}

// Readable pages between two that fault on any access: a read outside the
// range crashes the test.
class GuardedPages {
 public:
  GuardedPages() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    page_ = info.dwPageSize;
    base_ = static_cast<char*>(VirtualAlloc(nullptr, 4 * page_, MEM_RESERVE, PAGE_NOACCESS));
    if (base_ != nullptr) VirtualAlloc(base_ + page_, 2 * page_, MEM_COMMIT, PAGE_READWRITE);
#else
    page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* const mapped = mmap(nullptr, 4 * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    base_ = mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
    if (base_ != nullptr) mprotect(base_ + page_, 2 * page_, PROT_READ | PROT_WRITE);
#endif
  }
  ~GuardedPages() {
#ifdef _WIN32
    if (base_ != nullptr) VirtualFree(base_, 0, MEM_RELEASE);
#else
    if (base_ != nullptr) munmap(base_, 4 * page_);
#endif
  }
  GuardedPages(const GuardedPages&) = delete;
  GuardedPages& operator=(const GuardedPages&) = delete;

  char* begin() const { return base_ + page_; }
  char* end() const { return base_ + 3 * page_; }
  bool ready() const { return base_ != nullptr; }

 private:
  std::size_t page_ = 0;
  char* base_ = nullptr;
};

TEST(ByteSearch, ReadsNothingOutsideTheRange) {
  GuardedPages pages;
  ASSERT_TRUE(pages.ready());
  std::fill(pages.begin(), pages.end(), 'a');
  for (const Search search : searches()) {
    for (std::size_t length = 0; length <= 300; ++length) {
      // Flush with the end of the readable pages, then with their start.
      for (char* const at : {pages.end() - length, pages.begin()}) {
        char* const end = at + length;
        ASSERT_EQ(search(at, end, '<'), nullptr) << "length " << length;
        if (length == 0) continue;
        end[-1] = '<';
        ASSERT_EQ(search(at, end, '<'), end - 1) << "length " << length;
        end[-1] = 'a';
        at[0] = '<';
        ASSERT_EQ(search(at, end, '<'), at) << "length " << length;
        at[0] = 'a';
      }
    }
  }
}

}  // namespace
