// The main of every test program: it marks that it started, then runs GoogleTest.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The runner under Wine (cmake/wine-run.sh) names a file in
// TAVREN_TEST_START_MARKER. The program writes it before anything else, so a
// run without it provably never reached the tests, and only such a run is
// started again; a program that did start is never run twice.
namespace {

#ifdef _WIN32
void markStarted() {
  const wchar_t* named = _wgetenv(L"TAVREN_TEST_START_MARKER");
  if (named == nullptr || *named == L'\0') return;
  // The runner gives a Linux path; Wine's drive Z: is the Linux root.
  const std::wstring path = named[0] == L'/' ? L"Z:" + std::wstring(named) : std::wstring(named);
  std::FILE* marker = _wfopen(path.c_str(), L"wb");
#else
void markStarted() {
  const char* path = std::getenv("TAVREN_TEST_START_MARKER");
  if (path == nullptr || *path == '\0') return;
  std::FILE* marker = std::fopen(path, "wb");
#endif
  if (marker == nullptr) {
    std::fputs("test main: the start marker cannot be written\n", stderr);
    return;
  }
  std::fputs("started\n", marker);
  std::fclose(marker);
}

}  // namespace

int main(int argc, char** argv) {
  markStarted();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
