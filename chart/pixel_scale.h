#pragma once
// Pixel sizes designed at 96 DPI, scaled to a window's DPI.

inline constexpr int kDesignDpi = 96;

// `pixels` at 96 DPI, at `dpi`: rounded half away from zero as MulDiv rounds,
// so negative font heights scale like positive sizes. A DPI of 0 or less
// (none known) is taken as 96.
int pixelsAtDpi(int pixels, int dpi);

// A pen width or similar line size: never thinner than one pixel, and rounded
// down, so that 1-pixel lines stay crisp at 144 DPI instead of blurring to 2.
int lineWidthAtDpi(int pixels, int dpi);
