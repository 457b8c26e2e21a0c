// The chart's light and dark palettes, and its fonts at a DPI.
#include "chart/chart_style.h"

#include "chart/pixel_scale.h"

// Supplies the chart's two fixed colour sets and scales its fonts, without any state. The view's
// high-contrast palette is not consulted here. The dark set uses one grey for the chart and its
// empty state, while the light set separates them, 250 against 245.
ChartPalette chartPalette(bool dark) {
  if (dark) {
    return ChartPalette{
        .background = {24, 24, 24},
        .text = {224, 224, 224},
        .grid = {50, 50, 50},
        .zeroLine = {80, 80, 80},
        .gain = {76, 175, 80},
        .loss = {244, 67, 54},
        .cumulative = {66, 165, 245},
        .inflation = {255, 167, 38},
        .infoBox = {36, 36, 36},
        .hint = {110, 110, 110},
        .emptyBackground = {24, 24, 24},
    };
  }
  return ChartPalette{
      .background = {250, 250, 250},
      .text = {20, 20, 20},
      .grid = {210, 210, 210},
      .zeroLine = {160, 160, 160},
      .gain = {56, 142, 60},
      .loss = {198, 40, 40},
      .cumulative = {21, 101, 192},
      .inflation = {230, 81, 0},
      .infoBox = {238, 238, 238},
      .hint = {150, 150, 150},
      .emptyBackground = {245, 245, 245},
  };
}

ChartFont chartFontAtDpi(const ChartFont& font, int dpi) {
  // The height goes in with its minus sign, which GDI reads as character height instead of cell
  // height.
  return {pixelsAtDpi(font.height, dpi), font.weight};
}
