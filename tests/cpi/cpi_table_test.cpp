// Completing fetched figures with the built-in rows, and the source labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpi/cpi_source.h"
#include "cpi/cpi_table.h"

namespace {

// Checks the built-in rows, the function that merges them into fetched figures, and the small
// helpers that choose a label or decide whether a table is usable. The built-in rows run without
// gaps from 2005, so a row's index is its year minus 2005 and the tests use that as a lookup.
// Merging works in place on the caller's vector.
TEST(BuiltInCpi, TwentyOneYearsInOrderEndingWithTheLabelYear) {
  ASSERT_EQ(kBuiltInCpi.size(), 21u);
  for (std::size_t i = 0; i < kBuiltInCpi.size(); ++i) {
    EXPECT_EQ(kBuiltInCpi[i].year, 2005 + static_cast<int>(i));
  }
  // Ties the year named in the built-in label to the last row, so neither can be changed alone.
  EXPECT_EQ(kBuiltInCpi.back().year, kBuiltInCpiLastYear);
  EXPECT_DOUBLE_EQ(kBuiltInCpi[17].rate, 0.144);   // 2022
  EXPECT_DOUBLE_EQ(kBuiltInCpi[10].rate, -0.009);  // 2015
}

TEST(CompleteWithBuiltInCpi, FillsTheYearsBefore2015AndSortsAll) {
  std::vector<CpiEntry> fetched;
  // Filled from 2024 down to 2015, so the ascending order checked below can come only from the
  // merge.
  for (int year = 2024; year >= 2015; --year) fetched.push_back({year, 0.5});
  completeWithBuiltInCpi(fetched);
  ASSERT_EQ(fetched.size(), 21u);
  for (std::size_t i = 0; i < fetched.size(); ++i) {
    EXPECT_EQ(fetched[i].year, 2005 + static_cast<int>(i));
    // Fetched figures win; only the missing years come from the table.
    EXPECT_DOUBLE_EQ(fetched[i].rate, fetched[i].year >= 2015 && fetched[i].year <= 2024
                                          ? 0.5
                                          : kBuiltInCpi[i].rate);
  }
}

TEST(CompleteWithBuiltInCpi, KeepsLaterYearsAndTheFirstOfADuplicate) {
  std::vector<CpiEntry> fetched = {{2027, 0.03}, {2022, 0.2}, {2026, 0.04}, {2022, 0.3}};
  completeWithBuiltInCpi(fetched);
  // Of the 21 built-in rows only 2022 is left out, so 4 + 20 = 24.
  ASSERT_EQ(fetched.size(), 4u + 20u);  // 2022 is fetched, twice
  EXPECT_EQ(fetched.front().year, 2005);
  EXPECT_EQ(fetched[fetched.size() - 2].year, 2026);
  EXPECT_EQ(fetched.back().year, 2027);
  std::vector<double> rates2022;
  for (const CpiEntry& entry : fetched) {
    if (entry.year == 2022) rates2022.push_back(entry.rate);
  }
  // Both rows of the repeated year stay, and in their fetched order. A sort that may swap equal
  // years would break this.
  EXPECT_EQ(rates2022, (std::vector<double>{0.2, 0.3}));
}

TEST(LargestCpiYear, StartsFromZero) {
  EXPECT_EQ(largestCpiYear({}), 0);
  // There is no upper limit here: 2500 is returned as it stands.
  EXPECT_EQ(largestCpiYear({{2023, 0}, {2500, 0}, {2024, 0}}), 2500);
}

TEST(CpiSourceLabel, FourForms) {
  EXPECT_EQ(cpiSourceLabel(CpiSource::FreshCache, 2024), u"cache GUS 2024");
  EXPECT_EQ(cpiSourceLabel(CpiSource::Web, 2025), u"GUS BDL 2025 (online)");
  EXPECT_EQ(cpiSourceLabel(CpiSource::StaleCache, 2023), u"cache GUS 2023 (przestarzały)");
  // The year passed in is ignored for the built-in source: 2031 still gives 2025.
  EXPECT_EQ(cpiSourceLabel(CpiSource::BuiltIn, 2031), u"wbudowana 2025");
}

TEST(CpiTableHasFigures, NeedsDataAndEntries) {
  // A new table has neither the flag nor entries; the steps below show that one without the other
  // is not enough.
  CpiTable table;
  EXPECT_FALSE(cpiTableHasFigures(table));
  table.hasData = true;
  EXPECT_FALSE(cpiTableHasFigures(table));
  table.entries.push_back({2024, 0.036});
  EXPECT_TRUE(cpiTableHasFigures(table));
  table.hasData = false;
  EXPECT_FALSE(cpiTableHasFigures(table));
}

}  // namespace
