// The rates cache: written through the replacing write, read back exactly, refused whole when any
// line is not ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cache_folder_test_base.h"
#include "cpi/nbp_cache.h"

namespace {

// A fixed day handed to the parser, so the results don't depend on the clock. The case with a
// checked day of 4 June is one day past it.
const CalendarDate kToday{2024, 6, 3};

// The checked day, 7 January, is later than the last rate, 4 January: days can have been asked for
// and have no rate. The rate 0.000254 makes sure that small values keep their digits.
RateTable sampleTable() {
  RateTable table;
  table.days = {{{2024, 1, 2}, 4.3434}, {{2024, 1, 3}, 4.3552}, {{2024, 1, 4}, 0.000254}};
  table.checkedThrough = {2024, 1, 7};
  return table;
}

// Compares only the day of the month, which is enough while the sample's dates all lie in January
// 2024.
void expectSameTable(const RateTable& read, const RateTable& written) {
  ASSERT_EQ(read.days.size(), written.days.size());
  for (std::size_t i = 0; i < read.days.size(); ++i) {
    EXPECT_EQ(read.days[i].date.day, written.days[i].date.day) << i;
    EXPECT_EQ(read.days[i].mid, written.days[i].mid) << i;  // exactly the same number
  }
  EXPECT_EQ(read.checkedThrough.day, written.checkedThrough.day);
}

TEST(NbpCacheText, HasTheCheckedDayThenOneLinePerDay) {
  EXPECT_EQ(formatNbpCache(sampleTable()),
            "CHECKED=2024-01-07\n2024-01-02=4.3434\n2024-01-03=4.3552\n2024-01-04=0.000254\n");
}

TEST(NbpCacheText, ReadsBackWithAnyLineEnd) {
  const std::string text = formatNbpCache(sampleTable());
  std::string crlf, cr;
  for (const char c : text) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  // Empty lines before and after the content are allowed, unlike the line holding a single space
  // in the refused cases below.
  for (const std::string& form : {text, crlf, cr, text + "\n\n", "\n" + text}) {
    expectSameTable(parseNbpCache(form, kToday), sampleTable());
  }
}

// The text is a std::string because one case holds a null byte, at which a C string would end.
struct Hostile {
  const char* what;
  std::string text;
};

TEST(NbpCacheText, RefusesTheWholeFileForAnyLineThatIsNotOurs) {
  const std::string lines = "2024-01-02=4.3434\n2024-01-03=4.3552\n";
  const std::string checked = "CHECKED=2024-01-07\n";
  const Hostile cases[] = {
      {"no checked line", lines},
      {"the checked line after a day", "2024-01-02=4.3434\n" + checked},
      {"two checked lines", checked + checked + lines},
      {"a checked day after today", "CHECKED=2024-06-04\n" + lines},
      {"a day after the checked day", "CHECKED=2024-01-02\n" + lines},
      {"a damaged rate", checked + "2024-01-02=4.34x4\n2024-01-03=4.3552\n"},
      {"a rate with a sign", checked + "2024-01-02=+4.3434\n"},
      {"a rate with blanks", checked + "2024-01-02= 4.3434\n"},
      {"an absurd rate", checked + "2024-01-02=4343.4\n"},
      {"a rate of 0", checked + "2024-01-02=0\n"},
      {"no rate", checked + "2024-01-02=\n"},
      {"a rate beyond a double", checked + "2024-01-02=1e999\n"},
      {"not a number", checked + "2024-01-02=nan\n"},
      {"a day that does not exist", checked + "2023-02-29=4.3\n"},
      {"a day before table A", "CHECKED=2002-01-07\n2001-12-31=4.3\n"},
      {"one day twice", checked + "2024-01-02=4.3\n2024-01-02=4.3\n"},
      {"days going back", checked + "2024-01-03=4.3\n2024-01-02=4.3\n"},
      {"another form of date", checked + "02.01.2024=4.3\n"},
      {"a line of something else", checked + lines + "hello\n"},
      {"a blank line of spaces", checked + " \n" + lines},
      {"a null byte", checked + std::string("2024-01-02=4.3\0\n", 16)},
  };
  for (const Hostile& c : cases) {
    const RateTable table = parseNbpCache(c.text, kToday);
    EXPECT_TRUE(table.days.empty()) << c.what;
    // Year 0 means that no day counts as checked. If a refused file kept its checked day, the days
    // up to it would pass for asked although their rates were dropped.
    EXPECT_EQ(table.checkedThrough.year, 0) << c.what;
  }
}

class NbpCacheFile : public CacheFolderTest {};

TEST_F(NbpCacheFile, WritesAndReadsBack) {
  ASSERT_TRUE(writeNbpCache(path_, sampleTable()));
  expectSameTable(readNbpCache(path_, kToday), sampleTable());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left
}

TEST_F(NbpCacheFile, AFileThatIsMissingOrTooLongGivesNoRates) {
  EXPECT_TRUE(readNbpCache(path_, kToday).days.empty());
  EXPECT_TRUE(readNbpCache(u"", kToday).days.empty());
  std::string text = formatNbpCache(sampleTable());
  // Blank lines at the end are accepted, as shown above, so only the length can be the reason for
  // the refusal. The text is over the limit by the length of the sample itself.
  text += std::string(kMaxNbpCacheBytes, '\n');
  // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
  // closed before it is read.
  std::ofstream(std::filesystem::path(path_), std::ios::binary) << text;
  EXPECT_TRUE(readNbpCache(path_, kToday).days.empty());
}

}  // namespace
