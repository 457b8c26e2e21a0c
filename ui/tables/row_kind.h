#pragma once
// The colouring class of a table row, and the sign rule that picks it from a value.
#include <cstdint>

// Stored per row; the custom draw paints rows by it. The values are fixed
// because they travel through list-view item data.
enum class RowKind : std::uint32_t {
  Plain = 0,
  Emphasis = 1,  // section headings and total rows
  Gain = 2,
  Loss = 3,
};

// Above 0.005 is a gain, below -0.005 a loss; everything else, NaN included, is plain.
inline RowKind rowKindOf(double value) {
  if (value > 0.005) return RowKind::Gain;
  if (value < -0.005) return RowKind::Loss;
  return RowKind::Plain;
}

// Reads a stored kind back; any value that is not a known kind is plain.
inline RowKind rowKindFromValue(std::uint64_t value) {
  return value <= 3 ? static_cast<RowKind>(value) : RowKind::Plain;
}
