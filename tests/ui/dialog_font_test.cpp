// The dialog font: its face by Windows version and its height at a DPI.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/decisions/dialog_font.h"

namespace {

TEST(DialogFont, Windows11IsVersion10FromBuild22000) {
  const struct {
    std::uint32_t major;
    std::uint32_t build;
    bool windows11;
  } cases[] = {{6, 7601, false},  {10, 18362, false}, {10, 21999, false},
               {10, 22000, true}, {10, 26100, true},  {11, 0, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(isWindows11Version(c.major, c.build), c.windows11) << c.major << "." << c.build;
  }
  EXPECT_EQ(dialogFontFace(true), u"Segoe UI Variable");
  EXPECT_EQ(dialogFontFace(false), u"Segoe UI");
}

TEST(DialogFont, NinePointsAtADpiRoundAsMulDiv) {
  const struct {
    int dpi;
    int height;
  } cases[] = {{96, -12}, {120, -15}, {144, -18}, {192, -24}, {100, -13}, {104, -13}, {0, 0}};
  // 100 dpi: 12.5 rounds away from zero; 104 dpi: 13.0.
  for (const auto& c : cases) EXPECT_EQ(dialogFontHeight(c.dpi), c.height) << c.dpi;
}

}  // namespace
