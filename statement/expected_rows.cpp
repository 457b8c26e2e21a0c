// The estimate of a streamed sheet's rows, by the rows per byte of what has passed.
#include "statement/expected_rows.h"

#include "xlsx/workbook.h"

std::size_t expectedSheetRows(std::size_t rowsSoFar, std::uint64_t done, std::uint64_t total) {
  if (done == 0 || done >= total || rowsSoFar == 0) return 0;
  // In floating point, which no claimed size can overflow; the estimate needs
  // no exact value.
  const double rows =
      static_cast<double>(rowsSoFar) * (static_cast<double>(total) / static_cast<double>(done));
  const double withMargin = rows + rows / 8;
  constexpr double kMaxRows = kMaxSheetRows;
  return withMargin >= kMaxRows ? static_cast<std::size_t>(kMaxSheetRows)
                                : static_cast<std::size_t>(withMargin);
}
