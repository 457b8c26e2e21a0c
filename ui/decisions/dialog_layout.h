#pragma once
// The main dialog's geometry in pixels, from its base units: controls for a client size, limits, first place.
#include <functional>
#include <optional>

#include "ui/tables/table_columns.h"

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

inline int rectWidth(const Rect& r) { return r.right - r.left; }
inline int rectHeight(const Rect& r) { return r.bottom - r.top; }

// The dialog's base units, as the dialog maps the rectangle {0, 0, 4, 8}
// (MapDialogRect): horizontal n units are MulDiv(n, baseX, 4) pixels, vertical
// n units MulDiv(n, baseY, 8).
struct DialogUnits {
  int baseX = 0;
  int baseY = 0;
};

int dialogUnitsToX(const DialogUnits& units, int n);
int dialogUnitsToY(const DialogUnits& units, int n);

// Where the moved controls go. The labels and the portfolio-value edit keep
// their resource places and are not listed. No width or height is negative.
struct DialogLayout {
  Rect fileEdit;      // 200
  Rect addButton;     // 232, "Dodaj plik..." before "Przeglądaj..."
  Rect browseButton;  // 201
  Rect recalcButton;  // 203
  Rect yearCombo;     // 204, height includes the drop-down list
  Rect exportButton;  // 221
  Rect symbolEdit;    // 230
  Rect clearButton;   // 231
  Rect reportButton;  // 222, under "Eksport CSV"
  Rect tabs;          // 210
  Rect page;          // the list views and the chart
  Rect status;        // 220
  // "Podatek PL" holds two tables: the years above, the dividends by country
  // below; together they fill the page.
  Rect taxTable;       // 216
  Rect dividendTable;  // 218
};

// Where a table's list goes: its part of the page.
Rect tablePlace(const DialogLayout& layout, TableId table);

// Maps the tab control's own rectangle {0, 0, width, height} to its display
// area, as TCM_ADJUSTRECT with FALSE does.
using TabDisplayArea = std::function<Rect(const Rect&)>;

// The layout for a client area of width x height pixels; none when either is
// below 80 (as while a window is restored), and then nothing is moved.
std::optional<DialogLayout> layoutDialog(const DialogUnits& units, int width, int height,
                                         const TabDisplayArea& displayArea);

// What the controls' texts need, in pixels, measured with their own fonts:
// the year list's width for its longest item ("Cała historia") and the page's
// width for the chart's title beside its legend.
struct ContentWidths {
  int yearList = 0;
  int page = 0;
};

// The least client width that gives the year list and the page those widths,
// and never less than the minimum in dialog units. As both grow one for one
// with the client, one layout at that minimum tells the shortfall.
int minimumClientWidth(const DialogUnits& units, const TabDisplayArea& displayArea,
                       const ContentWidths& content);

// The answer to WM_GETMINMAXINFO. `frame` is the non-client size (window size
// minus client size); without a work area only the minimum is set. The
// minimum client width is the one in dialog units or `minimumClient` pixels,
// whichever is more.
struct SizeLimits {
  Size minTrackSize;
  bool hasMaximized = false;
  Point maxPosition;
  Size maxSize;
};

SizeLimits sizeLimits(const DialogUnits& units, const Size& frame,
                      const std::optional<Rect>& workArea, int minimumClient = 0);

// How a remembered place is shown while the dialog is set up. A modal dialog
// shows itself, in the normal state, once its set-up is over, which would undo
// a maximised state given before; so a window not yet visible stays hidden at
// its normal place and is maximised only once it has been shown.
enum class PlacementShow { Hidden, Normal, Maximized };

struct RememberedShow {
  PlacementShow now = PlacementShow::Hidden;
  bool maximizeWhenShown = false;
};

RememberedShow rememberedShow(bool maximized, bool visible);

// The window rectangle when the dialog opens: the first client size (at least
// the minimum, at most the work area), centred in the work area.
Rect firstWindowRect(const DialogUnits& units, const Size& frame, const Rect& workArea,
                     int minimumClient = 0);
