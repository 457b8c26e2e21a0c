#pragma once
// The chart as an SVG picture for a page, laid out as the window lays it out, in the light colours.
#include <string>

#include "chart/chart_view.h"

// The drawing of a client area of `width` × `height` pixels at 96 DPI: the
// bars, the cumulative line, the inflation benchmark (a PLN account only),
// the grid, the legend and the info box with its two lines, or the hint of an
// empty or flat chart. One <svg> element in UTF-8, its texts escaped.
std::string chartSvg(const ChartView& view, int width, int height);
