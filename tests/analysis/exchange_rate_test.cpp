// The rate an amount converts at: the last publication strictly before its day, within ten days,
// inside the checked days.
#include <gtest/gtest.h>

#include <optional>

#include "analysis/exchange_rate.h"

namespace {

// 2024: Friday 5 January, Monday 8 January; 1 May (a Wednesday) is a holiday;
// nothing is published from 9 to 29 February.
RateTable sampleTable() {
  RateTable table;
  // The days are in ascending order. The gap after 8 February is longer than ten days, so that
  // rate runs out on 19 February, before the next publication.
  table.days = {{{2024, 1, 5}, 4.3480}, {{2024, 1, 8}, 4.3700},  {{2024, 2, 8}, 4.3200},
                {{2024, 3, 1}, 4.3050}, {{2024, 4, 30}, 4.2950}, {{2024, 5, 2}, 4.3200}};
  // Later than the last publication on 2 May: 3 to 5 May are known to have none. So 6 May may
  // still take the rate of 2 May, while 7 May may not, because 6 May itself is unchecked.
  table.checkedThrough = {2024, 5, 5};
  return table;
}

struct LookupCase {
  const char* what;
  CalendarDate date;
  std::optional<double> expected;
};

TEST(MidRateBefore, TakesTheLastPublicationStrictlyBeforeTheDay) {
  const LookupCase cases[] = {
      {"a Monday takes the Friday before", {2024, 1, 8}, 4.3480},
      {"the day after a Monday takes the Monday", {2024, 1, 9}, 4.3700},
      {"a Sunday takes the Friday", {2024, 1, 7}, 4.3480},
      {"the day after a holiday takes the day before the holiday", {2024, 5, 2}, 4.2950},
      {"ten days after the last publication still has it", {2024, 2, 18}, 4.3200},
      {"eleven days after it has none", {2024, 2, 19}, std::nullopt},
      {"a gap of three weeks has none", {2024, 2, 28}, std::nullopt},
      {"the first publication day has none before it", {2024, 1, 5}, std::nullopt},
      {"before the table there is none", {2023, 12, 1}, std::nullopt},
      {"the day after the checked days takes the last one", {2024, 5, 6}, 4.3200},
      {"beyond the checked days the rate is not known yet", {2024, 5, 7}, std::nullopt},
      {"no valid date has none", {2024, 2, 30}, std::nullopt},
      {"no date has none", {0, 0, 0}, std::nullopt},
  };
  const RateTable table = sampleTable();
  for (const LookupCase& c : cases) {
    // Compared exactly, since the rate is taken from the table and not calculated; no rate equals
    // std::nullopt.
    EXPECT_EQ(midRateBefore(table, c.date), c.expected) << c.what;
  }
}

TEST(MidRateBefore, AnEmptyTableHasNoRate) {
  EXPECT_EQ(midRateBefore(RateTable{}, {2024, 1, 8}), std::nullopt);
  RateTable unchecked = sampleTable();
  // Without a checked day the rates in the table must not be used, although 5 January would
  // otherwise serve 8 January.
  unchecked.checkedThrough = {};
  EXPECT_EQ(midRateBefore(unchecked, {2024, 1, 8}), std::nullopt);
}

TEST(IsTableACurrency, KnowsTheDailyCurrenciesInUpperCaseOnly) {
  for (const char16_t* code : {u"EUR", u"USD", u"GBP", u"CHF", u"JPY", u"XDR"}) {
    EXPECT_TRUE(isTableACurrency(code));
  }
  // A code must match in full: neither the longer "EURO" nor the shorter "EU" passes for "EUR".
  for (const char16_t* code : {u"PLN", u"eur", u"AED", u"", u"EURO", u"EU"}) {
    EXPECT_FALSE(isTableACurrency(code));
  }
}

}  // namespace
