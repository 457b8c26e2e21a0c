// Splits the tax page between the line above the table and the table.
#include "ui/decisions/tax_page_layout.h"

#include <algorithm>

TaxPagePlaces taxPagePlaces(const Rect& page, int noteHeight, bool withNote) {
  if (!withNote || noteHeight <= 0) return {Rect{page.left, page.top, page.left, page.top}, page};
  const int split = std::min(page.top + noteHeight, page.bottom);
  return {Rect{page.left, page.top, page.right, split},
          Rect{page.left, split, page.right, page.bottom}};
}
