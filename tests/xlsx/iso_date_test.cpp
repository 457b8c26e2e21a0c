// ISO 8601 date, time and date-time texts as 1900-system day serials.
#include "xlsx/iso_date.h"

#include <gtest/gtest.h>

namespace {

// EXPECT_EQ on doubles allows no rounding error, so the expected serials are spelled as day plus
// seconds / 86400.0: 10:46:30 is 38790 seconds, added to day 43525. A time without a date has day
// 0, which makes 12:00 exactly 0.5.
TEST(IsoDate, ConvertsToTheSerialOfTheSameInstant) {
  struct Case {
    const char* text;
    double serial;
  };
  const Case cases[] = {
      {"1900-01-01", 1},
      {"1900-02-28", 59},
      {"1900-03-01", 61},  // 60 is the 29 February 1900 that never was
      {"1899-12-31", 0},
      {"2023-03-15", 45000},
      {"2019-03-01T10:46:30", 43525 + (10 * 3600 + 46 * 60 + 30) / 86400.0},
      {"2019-03-01T10:46:30Z", 43525 + (10 * 3600 + 46 * 60 + 30) / 86400.0},
      {"2019-03-01T10:46:30.5", 43525 + (10 * 3600 + 46 * 60 + 30.5) / 86400.0},
      {"2019-03-01T10:46", 43525 + (10 * 3600 + 46 * 60) / 86400.0},
      {"2024-02-29T00:00:00", 45351},
      {"2023-12-31T23:59:59", 45291 + 86399 / 86400.0},
      {"12:00", 0.5},
      {"06:00:00", 0.25},
      {"00:00:00.000", 0},
  };
  for (const Case& c : cases) {
    // No case expects -1, so a call that returns true without storing a serial fails even where 0
    // is expected.
    double serial = -1;
    EXPECT_TRUE(isoDateTimeToSerial(c.text, serial)) << c.text;
    EXPECT_EQ(serial, c.serial) << c.text;
  }
}

// Only the verdict is checked, not what a refusal leaves in `serial`. 2019-02-29 is refused while
// 2024-02-29 passes above.
TEST(IsoDate, RefusesWhatIsNoValidForm) {
  for (const char* text :
       {"", "2019", "2019-03", "2019-3-1", "2019-02-29", "1900-02-29", "2019-13-01", "2019-00-10",
        "2019-04-31", "2019-03-01T", "2019-03-01T25:00", "2019-03-01T10:60", "2019-03-01T10:46:61",
        "2019-03-01 10:46:30", "2019-03-01T10:46:30+01:00", "2019-03-01T10:46:30.", "10", "1:00",
        "2021-03-14 02:50:39", "#VALUE!", "45000", " 2019-03-01", "2019-03-01x"}) {
    double serial = 0;
    EXPECT_FALSE(isoDateTimeToSerial(text, serial)) << text;
  }
}

}  // namespace
