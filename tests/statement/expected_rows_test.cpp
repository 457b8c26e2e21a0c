// The estimate of a streamed sheet's rows: by rows per byte, an eighth more, nothing when nothing
// is to come, capped.
#include "statement/expected_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct Case {
  std::size_t rowsSoFar;
  std::uint64_t done;
  std::uint64_t total;
  std::size_t expected;
};

TEST(ExpectedSheetRows, JudgesByRowsPerByteWithinTheFormat) {
  constexpr std::uint64_t kMiB = 1 << 20;
  constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
  const Case cases[] = {
      {1000, kMiB, 8 * kMiB, 9000},        // 8000 rows and an eighth
      {800, 3 * kMiB, 6 * kMiB, 1800},     // 1600 and an eighth
      {1000, 8 * kMiB, 8 * kMiB, 0},       // all has passed
      {1000, 9 * kMiB, 8 * kMiB, 0},       // more than the part claimed
      {0, kMiB, 8 * kMiB, 0},              // no row yet
      {1000, 0, 8 * kMiB, 0},              // nothing passed
      {1000, 1, kMost, 1048576},           // a false size claims endless rows
      {2000000, kMiB, 2 * kMiB, 1048576},  // beyond the format's height
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expectedSheetRows(c.rowsSoFar, c.done, c.total), c.expected)
        << c.rowsSoFar << " rows in " << c.done << " of " << c.total;
  }
}

}  // namespace
