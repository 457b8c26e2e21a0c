// The system colours a high-contrast scheme draws the tables and the chart in.
#include "ui/theme/high_contrast_colors.h"

namespace {

constexpr std::uint32_t kHighContrastOnFlag = 0x00000001;  // HCF_HIGHCONTRASTON
constexpr std::uint32_t kSetHighContrastAction = 0x0043;   // SPI_SETHIGHCONTRAST

ChartColor chartColor(const ThemeColor& color) {
  return ChartColor{color.red, color.green, color.blue};
}

}  // namespace

// Tests the single bit, since other flags can be set alongside it: 0x7F counts as on, 0x7E as off.
bool isHighContrastOn(std::uint32_t flags) { return (flags & kHighContrastOnFlag) != 0; }

// A high-contrast scheme overrides the theme, so `dark` is not read when one is given.
ControlColors dialogControlColors(bool dark, const std::optional<SystemColors>& highContrast) {
  if (!highContrast) return controlColors(dark);
  return ControlColors{highContrast->window, highContrast->windowText, highContrast->buttonFace,
                       highContrast->window};
}

// In high contrast only the row kind matters: rows do not alternate, and the index, column and
// summary flag have no effect.
CellColors tableCellColors(const CellToColour& cell,
                           const std::optional<SystemColors>& highContrast) {
  if (!highContrast) return cellColors(cell);
  if (cell.kind == RowKind::Emphasis) {
    // Background and text are taken as a system pair, as a scheme chooses each text colour for its
    // own background.
    return CellColors{highContrast->buttonFace, highContrast->buttonText};
  }
  return CellColors{highContrast->window, highContrast->windowText};
}

// Designated initializers must follow the order in which ChartPalette declares its fields, so a
// new colour goes in at its declared place.
ChartPalette highContrastChartPalette(const SystemColors& system) {
  return ChartPalette{
      .background = chartColor(system.window),
      .text = chartColor(system.windowText),
      .grid = chartColor(system.grayText),
      .zeroLine = chartColor(system.windowText),
      .gain = chartColor(system.highlight),
      .loss = chartColor(system.hotLight),
      .cumulative = chartColor(system.windowText),
      .inflation = chartColor(system.grayText),
      .infoBox = chartColor(system.window),
      .hint = chartColor(system.windowText),
      .emptyBackground = chartColor(system.window),
  };
}

// Either sign is enough, and the area name is compared without regard to case.
bool changesThemeColours(std::uint32_t action, std::u16string_view area) {
  return action == kSetHighContrastAction || namesImmersiveColorSet(area);
}
