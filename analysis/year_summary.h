#pragma once
// One year's realised result of closed positions.
#include <cstdint>

struct YearSummary {
  std::int32_t year = 0;
  std::int32_t trades = 0;
  double gross = 0;
  double commission = 0;
  double swap = 0;
  double net = 0;
};
