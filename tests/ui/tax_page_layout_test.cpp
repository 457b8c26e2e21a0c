// The tax page split between the line above the table and the table.
#include <gtest/gtest.h>

#include "ui/decisions/tax_page_layout.h"

namespace {

TEST(TaxPagePlaces, TheLineTakesItsHeightAtTheTopAndTheTableTheRest) {
  const Rect page{10, 100, 610, 500};
  const struct {
    int noteHeight;
    bool withNote;
    Rect note;
    Rect list;
  } cases[] = {
      {20, true, {10, 100, 610, 120}, {10, 120, 610, 500}},
      {20, false, {10, 100, 10, 100}, page},                  // no line: the whole page
      {0, true, {10, 100, 10, 100}, page},                    // a line of no height is none
      {900, true, {10, 100, 610, 500}, {10, 500, 610, 500}},  // never beyond the page
  };
  for (const auto& c : cases) {
    const TaxPagePlaces places = taxPagePlaces(page, c.noteHeight, c.withNote);
    EXPECT_EQ(places.note, c.note) << c.noteHeight << ' ' << c.withNote;
    EXPECT_EQ(places.list, c.list) << c.noteHeight << ' ' << c.withNote;
  }
}

}  // namespace
