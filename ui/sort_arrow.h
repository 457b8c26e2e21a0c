#pragma once
// The arrow a sorted table's header shows: on the sort column only, up for an
// ascending order, down for a descending one.
#include <cstdint>

#include "ui/sort_order.h"

enum class SortArrow { None, Up, Down };

SortArrow sortArrowOf(const SortState& sort, std::int32_t column);
