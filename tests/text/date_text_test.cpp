// Dates written as text in a sheet: the two forms, with or without a time, checked exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/date_text.h"
#include "text/unicode.h"

namespace {

// Feeds a table of texts to readDateText and compares the calendar date it gives, field by field.
// A case either lists the expected year, month and day or has year 0, which says that the result
// must be empty. That marker cannot clash with a real date, because year 0 is itself refused, as
// the case 0000-01-01 shows. A time must be valid for the text to be accepted, but the cases
// compare the date alone.
struct DateTextCase {
  std::u16string text;
  std::int32_t year, month, day;  // year 0: not a date
};

TEST(ReadDateText, ReadsTheTwoFormsAndRefusesEveryOtherText) {
  const DateTextCase cases[] = {
      {u"2024-03-05", 2024, 3, 5},
      {u"2024-03-05 14:30:00", 2024, 3, 5},
      {u"2024-03-05T14:30:00", 2024, 3, 5},
      {u"2024-03-05 14:30", 2024, 3, 5},
      {u"2024-03-05 9:05", 2024, 3, 5},
      {u"2024-12-31 23:59:59", 2024, 12, 31},
      {u"05.03.2024", 2024, 3, 5},
      {u"05.03.2024 14:30:00", 2024, 3, 5},
      {u"05.03.2024T00:00", 2024, 3, 5},
      {u"29.02.2024", 2024, 2, 29},
      {u"  2024-03-05 14:30:00 ", 2024, 3, 5},
      {u"\u00A005.03.2024\u00A0", 2024, 3, 5},
      // The calendar date must exist.
      {u"29.02.2023", 0, 0, 0},
      {u"2023-02-29", 0, 0, 0},
      {u"1900-02-29", 0, 0, 0},
      {u"2024-13-01", 0, 0, 0},
      {u"2024-00-10", 0, 0, 0},
      {u"2024-04-31", 0, 0, 0},
      {u"00.03.2024", 0, 0, 0},
      {u"0000-01-01", 0, 0, 0},
      // So must the time.
      {u"2024-03-05 24:00", 0, 0, 0},
      {u"2024-03-05 14:60", 0, 0, 0},
      {u"2024-03-05 14:30:60", 0, 0, 0},
      {u"2024-03-05 14", 0, 0, 0},
      {u"2024-03-05 14:3", 0, 0, 0},
      {u"2024-03-05 14:30:", 0, 0, 0},
      {u"2024-03-05 14:30:00.5", 0, 0, 0},
      {u"2024-03-05 123:00", 0, 0, 0},
      // Other forms and other texts.
      {u"2024-3-5", 0, 0, 0},
      {u"5.3.2024", 0, 0, 0},
      {u"05/03/2024", 0, 0, 0},
      {u"2024-03-05  14:30", 0, 0, 0},
      {u"2024-03-05 ", 2024, 3, 5},
      {u"2024-03-05x", 0, 0, 0},
      {u"2024-03-05 14:30:00Z", 0, 0, 0},
      {u"20240305", 0, 0, 0},
      {u"45000", 0, 0, 0},
      {u"", 0, 0, 0},
      {u"Total", 0, 0, 0},
  };
  for (const DateTextCase& c : cases) {
    const std::optional<CalendarDate> date = readDateText(c.text);
    // The refusal branch ends in continue, because reading the fields through an empty optional
    // below would be undefined behaviour.
    if (c.year == 0) {
      EXPECT_FALSE(date.has_value()) << wideToUtf8(c.text);
      continue;
    }
    // ASSERT rather than EXPECT: the next lines dereference the optional, so the test has to stop
    // here when it is empty. The remaining cases are then not run.
    ASSERT_TRUE(date.has_value()) << wideToUtf8(c.text);
    EXPECT_EQ(date->year, c.year) << wideToUtf8(c.text);
    EXPECT_EQ(date->month, c.month) << wideToUtf8(c.text);
    EXPECT_EQ(date->day, c.day) << wideToUtf8(c.text);
  }
}

}  // namespace
