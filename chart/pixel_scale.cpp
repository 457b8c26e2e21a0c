// Scaling of 96-DPI pixel sizes to a window's DPI.
#include "chart/pixel_scale.h"

namespace {

// Far beyond any monitor; keeps the products below within 64 bits.
constexpr int kDpiLimit = 96 * 64;

int usableDpi(int dpi) {
  if (dpi <= 0) return kDesignDpi;
  return dpi > kDpiLimit ? kDpiLimit : dpi;
}

}  // namespace

int pixelsAtDpi(int pixels, int dpi) {
  const long long scaled = static_cast<long long>(pixels) * usableDpi(dpi);
  const long long half = kDesignDpi / 2;
  const long long rounded =
      scaled >= 0 ? (scaled + half) / kDesignDpi : -((-scaled + half) / kDesignDpi);
  if (rounded > 0x3fffffff) return 0x3fffffff;
  if (rounded < -0x3fffffff) return -0x3fffffff;
  return static_cast<int>(rounded);
}

int lineWidthAtDpi(int pixels, int dpi) {
  const long long scaled = static_cast<long long>(pixels) * usableDpi(dpi) / kDesignDpi;
  if (scaled < 1) return 1;
  return scaled > 0x3fffffff ? 0x3fffffff : static_cast<int>(scaled);
}
