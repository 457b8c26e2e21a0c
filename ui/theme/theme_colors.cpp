// The two colour sets of the window and the row colours of the tables.
#include "ui/theme/theme_colors.h"

#include "text/ascii_case.h"

namespace {

constexpr ThemeColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ThemeColor{red, green, blue};
}

constexpr ControlColors kLightControls{rgb(245, 245, 245), rgb(16, 16, 16), rgb(245, 245, 245),
                                       rgb(255, 255, 255)};
constexpr ControlColors kDarkControls{rgb(32, 32, 32), rgb(240, 240, 240), rgb(40, 40, 40),
                                      rgb(20, 20, 20)};

// Background and text of the three marked kinds; plain rows alternate instead.
// Every text reaches a contrast of 4.5:1 on its background (the light gain green
// is darkened for it).
struct KindColors {
  CellColors light;
  CellColors dark;
};

constexpr KindColors kEmphasis{{rgb(200, 220, 255), rgb(10, 40, 120)},
                               {rgb(45, 45, 85), rgb(180, 210, 255)}};
constexpr KindColors kGain{{rgb(220, 248, 220), rgb(10, 128, 10)},
                           {rgb(16, 48, 20), rgb(100, 255, 100)}};
constexpr KindColors kLoss{{rgb(255, 226, 226), rgb(190, 10, 10)},
                           {rgb(60, 16, 16), rgb(255, 100, 100)}};

// The first row (index 0) has the even-index background.
ThemeColor alternatingBackground(std::uint64_t index, bool dark) {
  const bool even = index % 2 == 0;
  if (dark) return even ? rgb(38, 38, 38) : rgb(28, 28, 28);
  return even ? rgb(248, 248, 248) : rgb(255, 255, 255);
}

const KindColors* markedColors(RowKind kind) {
  switch (kind) {
    case RowKind::Emphasis:
      return &kEmphasis;
    case RowKind::Gain:
      return &kGain;
    case RowKind::Loss:
      return &kLoss;
    case RowKind::Plain:
      break;
  }
  return nullptr;
}

}  // namespace

ControlColors controlColors(bool dark) { return dark ? kDarkControls : kLightControls; }

CellColors cellColors(const CellToColour& cell) {
  const ThemeColor plainText = controlColors(cell.dark).text;
  const ThemeColor plainBackground = alternatingBackground(cell.index, cell.dark);
  const KindColors* marked = markedColors(cell.kind);
  if (marked == nullptr) return CellColors{plainBackground, plainText};
  const CellColors& colors = cell.dark ? marked->dark : marked->light;
  // The summary's gain and loss rows read as a plain row with a coloured value.
  const bool valueOnly = cell.summaryTable && cell.kind != RowKind::Emphasis;
  if (!valueOnly) return colors;
  return CellColors{plainBackground, cell.subItem == 1 ? colors.text : plainText};
}

std::optional<CellColors> tooltipColors(bool dark) {
  if (!dark) return std::nullopt;
  return CellColors{rgb(50, 50, 50), rgb(240, 240, 240)};
}

bool isDarkSetting(std::optional<std::uint32_t> appsUseLightTheme) {
  return appsUseLightTheme.has_value() && *appsUseLightTheme == 0;
}

bool namesImmersiveColorSet(std::u16string_view area) { return equalsNoCase(area, u"ImmersiveColorSet"); }
