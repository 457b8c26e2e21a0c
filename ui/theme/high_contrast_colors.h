#pragma once
// High-contrast schemes: the system's own colours for the tables and the chart, and when to read them again.
#include <cstdint>
#include <optional>
#include <string_view>

#include "chart/chart_style.h"
#include "ui/theme/theme_colors.h"

// They take the place of the fixed palettes.

// The system colours the scheme is drawn in, as GetSysColor reports them.
struct SystemColors {
  ThemeColor window;      // COLOR_WINDOW
  ThemeColor windowText;  // COLOR_WINDOWTEXT
  ThemeColor buttonFace;  // COLOR_BTNFACE
  ThemeColor buttonText;  // COLOR_BTNTEXT
  ThemeColor highlight;   // COLOR_HIGHLIGHT
  ThemeColor grayText;    // COLOR_GRAYTEXT
  ThemeColor hotLight;    // COLOR_HOTLIGHT
};

// HCF_HIGHCONTRASTON in the flags SPI_GETHIGHCONTRAST reports.
bool isHighContrastOn(std::uint32_t flags);

// The controls' colours: the theme's, or in high contrast the system's window
// colours for the lists (the other controls are then left to the system).
ControlColors dialogControlColors(bool dark, const std::optional<SystemColors>& highContrast);

// A table cell: the fixed palettes when `highContrast` is none, else the system's
// colours. Gains and losses are not told apart by colour there: their amounts
// carry the sign. Headings and totals keep the button face to stand apart.
CellColors tableCellColors(const CellToColour& cell,
                           const std::optional<SystemColors>& highContrast);

// The chart in the system's colours. Gain bars rise and loss bars fall from the
// zero line, so the two stay apart without their colours; the inflation line is
// dotted, the cumulative one solid.
ChartPalette highContrastChartPalette(const SystemColors& system);

// Whether a WM_SETTINGCHANGE can change the colours: the high-contrast setting
// (SPI_SETHIGHCONTRAST as its action) or the colour set ("ImmersiveColorSet").
bool changesThemeColours(std::uint32_t action, std::u16string_view area);
