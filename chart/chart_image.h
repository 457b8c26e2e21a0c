#pragma once
// The chart drawn off screen by its window's own paint routine: pixels for the clipboard and for a
// PNG file.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_view.h"

struct ChartPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgr;  // top-down rows of blue, green, red; each row padded to 4 bytes

  int stride() const { return (width * 3 + 3) / 4 * 4; }
};

// A side above this many pixels is refused: no screen is that large, and the
// buffer stays within reason whatever size the window claims.
inline constexpr int kLargestChartImageSide = 16384;

// The view drawn at width x height pixels for `dpi`; none when a side is not
// positive or too large, or when the system has no memory for the bitmap.
std::optional<ChartPixels> drawChartPixels(const ChartView& view, int width, int height, int dpi);

// The chart as its window shows it: the client size, the window's DPI.
std::optional<ChartPixels> drawChartWindowPixels(const ChartView& view);

// Puts the pixels on the clipboard as a device-independent bitmap (CF_DIB);
// false, the clipboard untouched or emptied, when that fails.
bool putChartOnClipboard(HWND owner, const ChartPixels& pixels);

// The pixels as a PNG file's bytes, encoded by the system's imaging component;
// none when it is missing or fails. The calling thread has COM initialised.
std::optional<std::string> chartPngBytes(const ChartPixels& pixels);
