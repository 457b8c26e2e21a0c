// The dialog font's face and height.
#include "ui/decisions/dialog_font.h"

bool isWindows11Version(std::uint32_t major, std::uint32_t build) {
  return major > 10 || (major == 10 && build >= 22000);
}

std::u16string_view dialogFontFace(bool windows11) {
  return windows11 ? u"Segoe UI Variable" : u"Segoe UI";
}

int dialogFontHeight(int dpi) {
  // MulDiv(9, dpi, 72): the exact quotient rounded half away from zero.
  const long long scaled = 9LL * dpi;
  const long long rounded = scaled >= 0 ? (scaled + 36) / 72 : -((-scaled + 36) / 72);
  return -static_cast<int>(rounded);
}
