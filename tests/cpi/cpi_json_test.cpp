// The scanner of the web answer against documents shaped like the real one.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cpi/cpi_json.h"

namespace {

// Runs parseCpiJson over whole, cut and malformed texts and checks which year and rate pairs come
// out. The documents are listed with the pairs they must give, as index figures, and one
// parameterized test turns each index into a rate before comparing. The separate tests after it
// cover the rate formula, text that ends too early, and input built to exhaust a scanner through
// depth or length. Malformed input is expected to give fewer entries or none, with no error to
// handle.
struct Pair {
  int year;
  double index;  // the previous year = 100
};

// One case: the text to scan and the pairs it must give, in document order. An empty list means
// that the scanner must find nothing.
struct Document {
  std::string name;
  std::string text;
  std::vector<Pair> expected;
};

// Test names already say which case failed; print only the name.
void PrintTo(const Document& value, std::ostream* out) { *out << value.name; }

// The answer of the data-by-variable request for one territorial unit, with a
// link to a second page as the service gives when there is one.
std::string answer(const std::string& values) {
  // The caller passes the value objects joined by commas and without the square brackets. The
  // envelope brings its own id, name and numbers, none of which may become an entry.
  return R"({"totalRecords":1,"page":0,"pageSize":40,)"
         R"("links":{"first":"https://example.test/api/v1/data/by-variable/59?page=0",)"
         R"("self":"https://example.test/api/v1/data/by-variable/59?page=0",)"
         R"("next":"https://example.test/api/v1/data/by-variable/59?page=1",)"
         R"("last":"https://example.test/api/v1/data/by-variable/59?page=1"},)"
         R"("variableId":59,"measureUnitId":5,"lastUpdate":"2025-03-14T10:12:00",)"
         R"("results":[{"id":"000000000000","name":"POLSKA","values":[)" +
         values + "]}]}";
}

std::vector<Document> documents() {
  // An index counts only strictly between 80 and 150, so 80.1 and 149.9 stay while 80 and 150 go;
  // years 2000 and 2100 are both taken. A name serves as the year when no usable year key is
  // there: "2023 r." gives 2023, but "00002021" gives nothing. The first val of an object decides,
  // so a null followed by 103.4 yields no pair. Equal years from two units are both kept, since
  // the scanner neither merges nor sorts.
  return {
      {"RealShape",
       answer(R"({"year":"2019","val":102.3,"attrId":1},{"year":"2020","val":103.4,"attrId":1},)"
              R"({"year":"2021","val":105.1,"attrId":1},{"year":"2022","val":114.4,"attrId":1},)"
              R"({"year":"2023","val":111.4,"attrId":1},{"year":"2024","val":103.6,"attrId":1})"),
       {{2019, 102.3}, {2020, 103.4}, {2021, 105.1}, {2022, 114.4}, {2023, 111.4}, {2024, 103.6}}},
      {"WhiteSpaceEverywhere",
       "{\n  \"results\" : [\n    {\n      \"name\" : \"POLSKA\",\n      \"values\" : [\n"
       "        { \"year\" : \"2017\" ,\t\"val\" :\t102.0 , \"attrId\" : 1 },\r\n"
       "        {\n\"year\"\n:\n\"2018\"\n,\n\"val\"\n:\n101.6\n}\n      ]\n    }\n  ]\n}\n",
       {{2017, 102.0}, {2018, 101.6}}},
      {"ReorderedKeysAndNumericYears",
       answer(R"({"val":102.3,"attrId":1,"year":"2019"},{"attrId":1,"year":2020,"val":103.4},)"
              R"({"val":105.1,"year":2021.0})"),
       {{2019, 102.3}, {2020, 103.4}, {2021, 105.1}}},
      {"NullAndMissingValuesAreSkipped",
       answer(R"({"year":"2019","val":null,"attrId":0},{"year":"2020","attrId":1},)"
              R"({"year":"2021","val":105.1,"attrId":1},{"year":"2022","val":"114.4"})"),
       {{2021, 105.1}}},
      {"IndexBoundsAreExclusive",
       answer(
           R"({"year":"2010","val":80},{"year":"2011","val":80.1},{"year":"2012","val":149.9},)"
           R"({"year":"2013","val":150},{"year":"2014","val":-103.0},{"year":"2015","val":1e400})"),
       {{2011, 80.1}, {2012, 149.9}}},
      {"YearBoundsAreInclusive",
       answer(R"({"year":"1999","val":101},{"year":"2000","val":102},{"year":"2100","val":103},)"
              R"({"year":"2101","val":104},{"year":2000.5,"val":105})"),
       {{2000, 102}, {2100, 103}}},
      {"YearFromNameText",
       answer(R"({"name":"2024","val":103.6},{"name":"2023 r.","val":111.4},)"
              R"({"name":"   2022 and more","val":114.4},{"name":"00002021","val":105.1})"),
       {{2024, 103.6}, {2023, 111.4}, {2022, 114.4}}},
      {"YearKeyBeforeName",
       answer(
           R"({"name":"2005","year":"2006","val":101.0},{"year":"abc","name":"2007","val":102.5})"),
       {{2006, 101.0}, {2007, 102.5}}},
      {"FirstValueOfAnObjectCounts",
       answer(R"({"year":"2019","val":102.3,"val":140.0},{"year":"2020","val":null,"val":103.4})"),
       {{2019, 102.3}}},
      {"NestedObjectsKeepTheirOwnKeys",
       answer(R"({"year":"2019","attr":{"val":120.0},"val":102.3},)"
              R"({"val":103.4,"meta":{"year":"2020"}})"),
       {{2019, 102.3}}},
      {"YearAndValueInDifferentObjectsDoNotPair",
       R"({"results":[{"name":"2019"},{"val":102.3},{"name":"2020"},{"val":103.4}]})",
       {}},
      {"MarkersInsideStringsAreText",
       answer(R"({"year":"2019","note":"{\"year\":\"2010\",\"val\":101.0}","val":102.3},)"
              R"({"year":"2020","note":"a \\","val":103.4})"),
       {{2019, 102.3}, {2020, 103.4}}},
      {"TwoUnitsInDocumentOrder",
       R"({"results":[{"name":"POLSKA","values":[{"year":"2020","val":103.4}]},)"
       R"({"name":"MAZOWIECKIE","values":[{"year":"2020","val":103.1}]}]})",
       {{2020, 103.4}, {2020, 103.1}}},
      {"EmptyAndNonJsonText", "<html><body>503 Service Unavailable</body></html>", {}},
  };
}

class ParseCpiJson : public testing::TestWithParam<Document> {};

TEST_P(ParseCpiJson, PairsEachValueWithTheYearOfItsObject) {
  const Document& document = GetParam();
  const std::vector<CpiEntry> entries = parseCpiJson(document.text);
  // Must be fatal, because the loop indexes both lists by the same i.
  ASSERT_EQ(entries.size(), document.expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].year, document.expected[i].year) << "entry " << i;
    // The index has the previous year as 100, so 114.4 becomes 114.4 / 100 - 1 = 0.144. The
    // tolerance absorbs floating-point rounding.
    EXPECT_NEAR(entries[i].rate, document.expected[i].index / 100 - 1, 1e-12) << "entry " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, ParseCpiJson, testing::ValuesIn(documents()),
                         [](const testing::TestParamInfo<Document>& test) {
                           // The name becomes part of the test's name, so it has to be unique
                           // within the list and made of letters, digits and underscores only.
                           return test.param.name;
                         });

TEST(ParseCpiJsonRate, IsTheIndexOverOneHundredLessOne) {
  const std::vector<CpiEntry> entries =
      parseCpiJson(answer(R"({"year":"2022","val":114.4},{"year":"2015","val":99.1})"));
  // The entries stay in the order of the text, 2022 before 2015; the checks below rely on that.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NEAR(entries[0].rate, 0.144, 1e-12);
  // An index below 100 means falling prices and must give a negative rate: 99.1 becomes -0.009.
  EXPECT_NEAR(entries[1].rate, -0.009, 1e-12);
}

TEST(ParseCpiJsonCut, KeepsTheObjectsClosedBeforeTheEnd) {
  const std::string whole = answer(R"({"year":"2019","val":102.3},{"year":"2020","val":103.4})");
  const std::size_t secondObject = whole.find(R"({"year":"2020")");
  ASSERT_NE(secondObject, std::string::npos);
  // Every cut inside the second object keeps the first one only.
  for (std::size_t cut = secondObject; cut < whole.find('}', secondObject) + 1; ++cut) {
    // The last cut equals the position of the closing brace, and substr leaves that character out.
    // Even an object that lacks nothing but its brace therefore gives no entry.
    const std::vector<CpiEntry> entries = parseCpiJson(std::string_view(whole).substr(0, cut));
    ASSERT_EQ(entries.size(), 1u) << "cut at " << cut;
    EXPECT_EQ(entries[0].year, 2019);
  }
  // The cut text is a view: nothing past its end may count.
  const std::size_t viewEnd = secondObject + std::string(R"({"year":"2020","val":10)").size();
  // The text stops after "10" and the rest of 103.4 follows in the same buffer. Scanned whole it
  // has two entries; scanned through a view ending at viewEnd it has one, although the bytes that
  // would complete the number lie right behind the view.
  const std::string padded = whole.substr(0, viewEnd) + "3.4}";
  EXPECT_EQ(parseCpiJson(padded).size(), 2u);
  EXPECT_EQ(parseCpiJson(std::string_view(padded).substr(0, viewEnd)).size(), 1u);
}

TEST(ParseCpiJsonHostile, EndsAtEveryUnfinishedForm) {
  // None of these may give an entry. The last text is a closed object with a zero byte inside its
  // year, so its length, 26, is passed explicitly; otherwise the string would end at that byte.
  // Its literal is split after \0 because "\020" would be read as a single octal escape.
  const std::vector<std::string> endings = {"",
                                            "{",
                                            "}",
                                            "}}}{{{",
                                            "\"",
                                            "{\"val",
                                            "{\"val\"",
                                            "{\"val\":",
                                            "{\"val\": ",
                                            "{\"year\":\"",
                                            "{\"year\":\"2020",
                                            "{\"name\":\"20\\",
                                            "{\"year\":\"2020\",\"val\":1",
                                            std::string("{\"year\":\"20\0"
                                                        "20\",\"val\":101}",
                                                        26)};
  for (const std::string& text : endings) {
    EXPECT_TRUE(parseCpiJson(text).empty()) << text;
  }
}

TEST(ParseCpiJsonHostile, DeepNestingAndLongTokensStayBounded) {
  // Deep enough that a scanner recursing once per brace would risk running out of stack.
  const std::size_t depth = 200000;
  const std::string deep =
      std::string(depth, '{') + R"({"year":"2020","val":103.4})" + std::string(depth, '}');
  EXPECT_TRUE(parseCpiJson(deep).empty());  // far below the tracked depth

  // The same object inside ten outer braces is still found, so the empty result above comes from
  // the depth and not from the repeated braces.
  const std::string shallow =
      std::string(10, '{') + R"({"year":"2020","val":103.4})" + std::string(10, '}');
  EXPECT_EQ(parseCpiJson(shallow).size(), 1u);

  // A 1 followed by 100000 zeros is far beyond the range of a double as well as the index limit.
  // The object is dropped.
  const std::string longNumber =
      answer("{\"year\":\"2020\",\"val\":1" + std::string(100000, '0') + "}");
  EXPECT_TRUE(parseCpiJson(longNumber).empty());

  // The overlong year spoils only its own object. The scanner has to find the end of that string
  // again, or the 2021 object behind it would be lost too.
  const std::string longString = answer("{\"year\":\"" + std::string(100000, '2') +
                                        "\",\"val\":103.4},{\"year\":\"2021\",\"val\":105.1}");
  const std::vector<CpiEntry> entries = parseCpiJson(longString);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].year, 2021);
}

}  // namespace
