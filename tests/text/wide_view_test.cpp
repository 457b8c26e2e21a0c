// The UTF-16 views handed to Win32 and back (Windows tree only).
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "text/wide_view.h"

namespace {

// Compares program text with wide literals in both directions, then passes it through a Win32
// environment variable and back. The shared sample has 25 code units, two of them for the emoji.
const std::u16string kPolish = u"Zażółć gęślą jaźń — 📅 zł";

TEST(WideView, ProgramTextReadsAsTheSameWideText) {
  EXPECT_EQ(std::wcscmp(asWide(kPolish), L"Zażółć gęślą jaźń — 📅 zł"), 0);
  EXPECT_EQ(std::wcslen(asWide(kPolish)), kPolish.size());
  EXPECT_EQ(std::wcscmp(asWide(u"zł"), L"zł"), 0);
}

TEST(WideView, WideTextReadsBackAsProgramText) {
  EXPECT_EQ(std::u16string(asU16(L"Zażółć gęślą jaźń — 📅 zł")), kPolish);
}

TEST(WideView, TextSurvivesARoundTripThroughWin32) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"TAVREN_WIDE_VIEW_TEST", asWide(kPolish)));
  std::u16string buffer(64, u'\0');
  const DWORD length = GetEnvironmentVariableW(L"TAVREN_WIDE_VIEW_TEST", asWide(buffer),
                                               static_cast<DWORD>(buffer.size()));
  // On success the returned length leaves out the terminating NUL, so the buffer of 64 is cut to
  // exactly the text before comparing.
  ASSERT_EQ(length, kPolish.size());
  buffer.resize(length);
  EXPECT_EQ(buffer, kPolish);
}

}  // namespace
