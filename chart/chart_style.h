#pragma once
// The chart's colours for the light and the dark theme, and its fonts.
#include <cstdint>
#include <string_view>

struct ChartColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

inline bool operator==(const ChartColor& a, const ChartColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

struct ChartPalette {
  ChartColor background;
  ChartColor text;  // title, axis labels, years, legend, info box
  ChartColor grid;  // grid lines and plot frame
  ChartColor zeroLine;
  ChartColor gain;
  ChartColor loss;
  ChartColor cumulative;
  ChartColor inflation;
  ChartColor infoBox;
  ChartColor hint;             // texts of the two empty states
  ChartColor emptyBackground;  // background of the state without data
  bool operator==(const ChartPalette&) const = default;
};

ChartPalette chartPalette(bool dark);

// Height is negative: a character height in logical units at 96 DPI
// (see chartFontAtDpi).
struct ChartFont {
  int height = 0;
  int weight = 0;
};

inline constexpr std::u16string_view kChartFontFace = u"Segoe UI";
inline constexpr ChartFont kChartSmallFont{-11, 400};   // axis labels, years, legend
inline constexpr ChartFont kChartMediumFont{-12, 400};  // the two info lines
inline constexpr ChartFont kChartTitleFont{-13, 700};
inline constexpr ChartFont kChartHintFont{-13, 400};  // the two empty-state texts

// The font for a window of `dpi`: the height scaled, the weight kept.
ChartFont chartFontAtDpi(const ChartFont& font, int dpi);
