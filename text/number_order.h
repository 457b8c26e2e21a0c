#pragma once
// Total orders on figures for sorting: NaN goes after every number, and all NaNs are equivalent.
#include <cmath>

// The plain < and > are no strict weak ordering once a NaN is present, which std::sort does not allow.

// Ascending, NaN last.
inline bool lessWithNanLast(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a < b;
}

// Descending, NaN still last.
inline bool greaterWithNanLast(double a, double b) {
  if (std::isnan(a)) return false;
  if (std::isnan(b)) return true;
  return a > b;
}

// Three-way form of lessWithNanLast: -1, 0 or +1.
inline int compareWithNanLast(double a, double b) {
  if (lessWithNanLast(a, b)) return -1;
  if (lessWithNanLast(b, a)) return 1;
  return 0;
}
