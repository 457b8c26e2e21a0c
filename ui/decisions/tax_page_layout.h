#pragma once
// The "Podatek PL" page's places: the line above the tax table, when there is one, and the table.
#include "ui/decisions/dialog_layout.h"

struct TaxPagePlaces {
  Rect note;  // empty without a line
  Rect list;
};

// The line takes `noteHeight` pixels at the page's top (never more than the
// page), the table the rest; without a line the table takes the whole page.
TaxPagePlaces taxPagePlaces(const Rect& page, int noteHeight, bool withNote);
