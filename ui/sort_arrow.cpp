// Which header item shows the sort arrow.
#include "ui/sort_arrow.h"

SortArrow sortArrowOf(const SortState& sort, std::int32_t column) {
  if (column != sort.column) return SortArrow::None;
  return sort.ascending ? SortArrow::Up : SortArrow::Down;
}
