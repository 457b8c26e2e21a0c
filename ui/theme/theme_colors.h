#pragma once
// The light and dark colours of the controls and of each table cell, and the setting that picks the theme.
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/tables/row_kind.h"

// A cell's colour follows its row's kind, its index and its column.

struct ThemeColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const ThemeColor&) const = default;
};

// What the dialog's controls are painted with.
struct ControlColors {
  ThemeColor background;  // text cells and list views
  ThemeColor text;
  ThemeColor brush;  // what controls painted with the brush show; a shade lighter in dark
  // Behind the text of an edit the user types into, so that it stands apart from
  // the read-only file field, which shows the brush.
  ThemeColor field;
};

ControlColors controlColors(bool dark);

struct CellColors {
  ThemeColor background;
  ThemeColor text;
};

// One table cell to colour. `index` is the item's index in the list, `subItem`
// its column; `summaryTable` is true for "Podsumowanie", whose gain and loss
// rows colour only their value column.
struct CellToColour {
  RowKind kind = RowKind::Plain;
  std::uint64_t index = 0;
  int subItem = 0;
  bool summaryTable = false;
  bool dark = false;
};

CellColors cellColors(const CellToColour& cell);

// The figure tooltips' own colours in dark, a shade lighter than the rows so
// that a tip stands out over a table; none in light (and so in high contrast),
// where the system's tooltip colours and style apply.
std::optional<CellColors> tooltipColors(bool dark);

// The "AppsUseLightTheme" value as read (none when the key or the value could
// not be read): only an explicit 0 means dark.
bool isDarkSetting(std::optional<std::uint32_t> appsUseLightTheme);

// Whether a WM_SETTINGCHANGE names the colour-set change: "ImmersiveColorSet",
// ignoring the case of its letters.
bool namesImmersiveColorSet(std::u16string_view area);
