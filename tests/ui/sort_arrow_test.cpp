// The sort arrow shows only on the sort column, in its direction.
#include "ui/tables/sort_order.h"

#include <gtest/gtest.h>

namespace {

TEST(SortArrow, OnlyTheSortColumnShowsItsDirection) {
  EXPECT_EQ(sortArrowOf(SortState{3, true}, 3), SortArrow::Up);
  EXPECT_EQ(sortArrowOf(SortState{3, false}, 3), SortArrow::Down);
  EXPECT_EQ(sortArrowOf(SortState{3, false}, 2), SortArrow::None);
  EXPECT_EQ(sortArrowOf(SortState{0, true}, 7), SortArrow::None);
  EXPECT_EQ(sortArrowOf(SortState{-1, true}, 0), SortArrow::None);
}

}  // namespace
