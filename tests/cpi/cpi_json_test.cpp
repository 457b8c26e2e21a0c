// The scanner of the web answer against documents shaped like the real one.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cpi/cpi_json.h"

namespace {

// An expected entry on the index scale of the answer's text, while the parser gives a rate. The
// test converts between them, so 102.3 here stands for a rate of 0.023.
struct Pair {
  int year;
  double index;  // the previous year = 100
};

// One case of the ParseCpiJson suite: the text to parse and the entries it must give, in document
// order. An empty expected list means that the text must give nothing at all.
struct Document {
  // Also becomes the last part of the test's name, so it must be unique among the cases and hold
  // only letters, digits and underscores, as GoogleTest requires.
  std::string name;
  std::string text;
  std::vector<Pair> expected;
};

// Test names already say which case failed; print only the name.
void PrintTo(const Document& value, std::ostream* out) { *out << value.name; }

// The answer of the data-by-variable request for one territorial unit, with a
// link to a second page as the service gives when there is one.
std::string answer(const std::string& values) {
  // The values are inserted as the inside of a JSON array: comma-separated objects without the
  // brackets around them. The tail "]}]}" then closes, in turn, the values, the unit, the results
  // and the answer. Adjacent literals are joined before the first +, so that + already has a
  // std::string on its right.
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
  // Several cases pin a choice between two readings. An index must lie strictly between 80 and
  // 150, so 80.1 counts and 80 does not, while the years 2000 and 2100 themselves count. A
  // readable "year" wins over "name", but "abc" leaves the year to the name. The first "val"
  // decides even when it is null, so a later 103.4 in the same object is not taken. A name may
  // have blanks before its year and text after it, yet "00002021" gives no year.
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
  // Must stop the test on a mismatch, because the loop indexes both lists by the length of the
  // first.
  ASSERT_EQ(entries.size(), document.expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].year, document.expected[i].year) << "entry " << i;
    // An index of 114.4 becomes 114.4 / 100 - 1 = 0.144. The tolerance allows for a parser that
    // does the same sum in another order and rounds differently in the last bits.
    EXPECT_NEAR(entries[i].rate, document.expected[i].index / 100 - 1, 1e-12) << "entry " << i;
  }
}

// Makes one test of each document, so a failing case is reported by itself and the others still
// run.
INSTANTIATE_TEST_SUITE_P(Documents, ParseCpiJson, testing::ValuesIn(documents()),
                         [](const testing::TestParamInfo<Document>& test) {
                           return test.param.name;
                         });

// Compares with rates written out by hand, so an error shared by the parser and the conversion in
// the suite above would still show. The second value is below 100 and must give a negative rate:
// 99.1 becomes -0.009. The years also run backwards, which shows that entries are not sorted.
TEST(ParseCpiJsonRate, IsTheIndexOverOneHundredLessOne) {
  const std::vector<CpiEntry> entries =
      parseCpiJson(answer(R"({"year":"2022","val":114.4},{"year":"2015","val":99.1})"));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NEAR(entries[0].rate, 0.144, 1e-12);
  EXPECT_NEAR(entries[1].rate, -0.009, 1e-12);
}

// Reads the stored answer byte for byte, since the cut test below counts positions in it. A file
// that can't be opened gives an empty string and no error, which is why callers first check that
// at least five entries were read.
std::string realAnswer() {
  std::ifstream in(TAVREN_CPI_ANSWER, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Takes views so that literals and strings can be mixed in one list. The views are used only
// during the call, so temporaries such as answer(good) live long enough.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

// True for an empty text as well, since the search then finds nothing. The four characters are the
// white space that JSON allows between tokens.
bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// An ASSERT in a helper leaves only the helper, so the calling test goes on after a difference in
// size. Rates are compared exactly, because both lists come from the same digits through the same
// parser.
void expectSameEntries(const std::vector<CpiEntry>& a, const std::vector<CpiEntry>& b,
                       const std::string& shown) {
  ASSERT_EQ(a.size(), b.size()) << shown;
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].year, b[i].year) << shown << ", entry " << i;
    EXPECT_EQ(a[i].rate, b[i].rate) << shown << ", entry " << i;
  }
}

// A connection that ends early leaves a prefix of the answer, often with every
// object read so far whole: no cut is taken, wherever it falls.
TEST(ParseCpiJsonCut, ARealAnswerCutAtAnyByteGivesNothing) {
  const std::string whole = realAnswer();
  const std::vector<CpiEntry> entries = parseCpiJson(whole);
  // Without this check an unreadable file would give an empty text, the loop would never run and
  // the test would pass without testing anything.
  ASSERT_GE(entries.size(), 5u) << "the answer at " << TAVREN_CPI_ANSWER;
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    // A view into the whole text: nothing past its end may count.
    const std::string_view part = std::string_view(whole).substr(0, cut);
    const std::vector<CpiEntry> read = parseCpiJson(part);
    // If only white space is lost, the document itself is still whole and must give all its
    // entries. With a text ending in "}\n", the cut before the line feed is such a case, and the
    // cut before the brace is not.
    if (isBlank(std::string_view(whole).substr(cut))) {
      expectSameEntries(read, entries, "cut in the closing white space at " + std::to_string(cut));
    } else {
      // Stops at the first wrong cut, as one fault would otherwise be reported for a great many
      // positions.
      ASSERT_TRUE(read.empty()) << "cut at " << cut << " of " << whole.size();
    }
  }
}

TEST(ParseCpiJsonWhole, OnlyWhiteSpaceMayFollowTheDocument) {
  const std::string whole = realAnswer();
  const std::vector<CpiEntry> entries = parseCpiJson(whole);
  ASSERT_GE(entries.size(), 5u);
  for (const std::string after : {"", " ", "\r\n\t \n"}) {
    expectSameEntries(parseCpiJson(" \n" + whole + after), entries, "white space");
  }
  // The list includes a second whole answer, so two good documents in a row are refused too. The
  // null bytes need the constructors with a count, because a plain literal would end at the first
  // one.
  for (const std::string& after :
       std::vector<std::string>{"x", ",", "}", "]", "{}", "null", "<html>", whole,
                                std::string(1, '\0'), std::string("\n\0", 2)}) {
    // Only the start of the added text is shown, which keeps the message short when that text is a
    // whole answer.
    EXPECT_TRUE(parseCpiJson(whole + after).empty()) << after.substr(0, 20);
  }
}

// Each document differs from a good one in one place only.
TEST(ParseCpiJsonWhole, AnythingButStrictJsonOfTheAnswersShapeGivesNothing) {
  const std::string good = R"({"year":"2019","val":102.3},{"year":"2020","val":103.4},)"
                           R"({"year":"2021","val":105.1},{"year":"2022","val":114.4},)"
                           R"({"year":"2023","val":111.4})";
  // Shows that the unchanged text gives five entries, so each refusal below comes from the one
  // change. The five good objects are also there to expose a parser that returns what it had read
  // before it met the error.
  ASSERT_EQ(parseCpiJson(answer(good)).size(), 5u);
  // The "values" member alone, for the cases that need another structure around it than answer()
  // builds.
  const std::string values = R"("values":[)" + good + "]";
  const std::vector<std::string> refused = {
      joined({"[", answer(good), "]"}),                           // an array at the top
      joined({"{", values, "}"}),                                 // no "results"
      joined({R"({"results":{"name":"POLSKA",)", values, "}}"}),  // "results" not an array
      joined({R"({"results":"x","data":[{)", values, "}]}"}),
      answer(good + ","),  // a trailing comma
      answer(good + R"(,{"year":"2024","val":103.6,})"),
      answer(good + R"(,{'year':'2024','val':103.6})"),   // single quotes
      answer(good + R"(,{year:"2024","val":103.6})"),     // a bare key
      answer(good + R"(,{"year":"2024" "val":103.6})"),   // no comma
      answer(good + R"(,{"year":"2024","val" 103.6})"),   // no colon
      answer(good + R"(,{"year":"2024","val":0103.6})"),  // a leading zero
      answer(good + R"(,{"year":"2024","val":+103.6})"),
      answer(good + R"(,{"year":"2024","val":.6})"),
      answer(good + R"(,{"year":"2024","val":103.})"),
      answer(good + R"(,{"year":"2024","val":1e})"),
      answer(good + R"(,{"year":"2024","val":-})"),
      answer(good + R"(,{"year":"2024","val":NaN})"),
      answer(good + R"(,{"year":"2024","val":Infinity})"),
      answer(good + R"(,{"year":"2024","val":nul})"),
      answer(good + R"(,{"year":"2024","val":True})"),
      answer(good + ",{\"year\":\"20\t24\",\"val\":103.6}"),  // a control character
      answer(good + ",{\"year\":\"20\n24\",\"val\":103.6}"),
      answer(good + R"(,{"year":"2024","note":"\x41","val":103.6})"),  // no such escape
      answer(good + R"(,{"year":"2024","note":"\u12","val":103.6})"),
      answer(good + R"(,{"year":"2024","note":"\u12G4","val":103.6})"),
      answer(good + R"(,{"year":"2024","val":103.6}})"),  // one brace too many
      answer(good + R"(,{"year":"2024","val":103.6)"),    // one too few
  };
  for (const std::string& text : refused) {
    // Shows the last 120 characters, where the objects appended to the good ones stand. The
    // comparison guards the unsigned subtraction, which would wrap round for a shorter text and
    // make substr throw.
    EXPECT_TRUE(parseCpiJson(text).empty())
        << text.substr(text.size() > 120 ? text.size() - 120 : 0);
  }
  // What strict JSON allows is read.
  EXPECT_EQ(
      parseCpiJson(answer(good + R"(,{"year":"2024","note":"\"\\\/\b\f\n\r\t\u00e9",)"
                                 R"("x":[true,false,null,-0,0.5e+2,1E-2,{},[]],"val":103.6})"))
          .size(),
      6u);
}

TEST(ParseCpiJsonHostile, EndsAtEveryUnfinishedForm) {
  // The last text has a null byte inside the year, so its length of 26 is given explicitly. Its
  // literal is split after \0 because the digits 20 would otherwise be read as part of the octal
  // escape.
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
  // Deep enough that a parser calling itself once per level could run out of stack.
  const std::size_t depth = 200000;
  const std::string deep =
      std::string(depth, '{') + R"({"year":"2020","val":103.4})" + std::string(depth, '}');
  EXPECT_TRUE(parseCpiJson(deep).empty());  // far below the tracked depth

  const std::string object = R"({"year":"2020","val":103.4})";
  const std::string deepArrays = answer(std::string(depth, '[') + object + std::string(depth, ']'));
  EXPECT_TRUE(parseCpiJson(deepArrays).empty());
  // The value objects of an answer are five deep: the answer, "results", its
  // unit, "values" and the object. 64 levels are read, a 65th is refused.
  const std::size_t room = 64 - 5;
  // The arrays stand between "values" and the object, so 59 of them put the object at level 64. It
  // still gives its entry there, which shows that the arrays in between don't matter.
  const std::string deepest = answer(std::string(room, '[') + object + std::string(room, ']'));
  EXPECT_EQ(parseCpiJson(deepest).size(), 1u);
  const std::string tooDeep =
      answer(std::string(room + 1, '[') + object + std::string(room + 1, ']'));
  EXPECT_TRUE(parseCpiJson(tooDeep).empty());

  // A well-formed JSON number, a 1 with 100000 zeros, but far beyond the range of a double. Its
  // object must give no entry.
  const std::string longNumber =
      answer("{\"year\":\"2020\",\"val\":1" + std::string(100000, '0') + "}");
  EXPECT_TRUE(parseCpiJson(longNumber).empty());

  // The overlong year spoils only its own object. The document is still valid JSON, so the object
  // after it must be read.
  const std::string longString = answer("{\"year\":\"" + std::string(100000, '2') +
                                        "\",\"val\":103.4},{\"year\":\"2021\",\"val\":105.1}");
  const std::vector<CpiEntry> entries = parseCpiJson(longString);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].year, 2021);
}

}  // namespace
