// The rates answer: its whole form taken, and every answer that is not one refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpi/nbp_json.h"

namespace {

// The range handed to the parser with each answer. Its last day belongs to it: a rate of 31
// January is taken and one of 1 February is refused.
const DateRange kJanuary{{2024, 1, 1}, {2024, 1, 31}};

// The rates are the inside of the array, comma-separated and without brackets, so an empty string
// gives an answer with no rates.
std::string answerWith(const std::string& rates, const std::string& code = "EUR") {
  return R"({"table":"A","currency":"euro","code":")" + code + R"(","rates":[)" + rates + "]}";
}

const std::string kTwoRates =
    R"({"no":"001/A/NBP/2024","effectiveDate":"2024-01-02","mid":4.3434},)"
    R"({"no":"002/A/NBP/2024","effectiveDate":"2024-01-03","mid":4.3552})";

TEST(ParseNbpRates, ReadsEveryRateOfAWholeAnswer) {
  const auto rates = parseNbpRates(" \r\n" + answerWith(kTwoRates) + "\n", u"EUR", kJanuary);
  // Must stop the test when there is no result, since the lines below dereference it.
  ASSERT_TRUE(rates.has_value());
  ASSERT_EQ(rates->size(), 2u);
  EXPECT_EQ((*rates)[0].date.day, 2);
  EXPECT_EQ((*rates)[0].mid, 4.3434);
  EXPECT_EQ((*rates)[1].date.day, 3);
  EXPECT_EQ((*rates)[1].mid, 4.3552);
}

TEST(ParseNbpRates, TakesOtherMembersAnyOrderAndTheCodeInAnyCase) {
  // The code is in lower case while JPY is asked for, the members stand in another order, and
  // "extra" holds nested values that must be skipped without disturbing the rate around them.
  const std::string body =
      R"({"rates":[{"mid":0.0265,"extra":{"a":[1,2,{"b":null}]},"effectiveDate":"2024-01-31"}],)"
      R"("code":"jpy","table":"A","source":"x"})";
  const auto rates = parseNbpRates(body, u"JPY", kJanuary);
  ASSERT_TRUE(rates.has_value());
  ASSERT_EQ(rates->size(), 1u);
  EXPECT_EQ((*rates)[0].mid, 0.0265);
  // An empty list of rates is a valid answer and gives an empty vector, which differs from the
  // missing result of a refused one. value() throws if there is no result, so the test fails
  // cleanly in that case.
  EXPECT_TRUE(parseNbpRates(answerWith(""), u"EUR", kJanuary).value().empty());
}

struct Refused {
  const char* what;
  std::string body;
};

TEST(ParseNbpRates, RefusesEveryAnswerThatIsNotOneWhole) {
  // A good answer from which some of the cases are made. Cutting its last character loses just the
  // closing brace, and cutting three characters into 4.3552 leaves 4.3, a number that is complete
  // in itself inside an unfinished document.
  const std::string whole = answerWith(kTwoRates);
  // Both limits of a rate are outside the accepted values: 0 and 1000 are refused like anything
  // beyond them. The last case closes all 80 of its arrays, so the depth is its only fault.
  const Refused cases[] = {
      {"empty", ""},
      {"the 404 text", "404 NotFound - Not Found - Brak danych"},
      {"cut before its end", whole.substr(0, whole.size() - 1)},
      {"cut inside a rate", whole.substr(0, whole.find("4.3552") + 3)},
      {"followed by more", whole + "{}"},
      {"an array", "[" + whole + "]"},
      {"another table", R"({"table":"B","code":"EUR","rates":[]})"},
      {"another currency", answerWith(kTwoRates, "USD")},
      {"no code", R"({"table":"A","rates":[]})"},
      {"no table", R"({"code":"EUR","rates":[]})"},
      {"no rates", R"({"table":"A","code":"EUR"})"},
      {"rates not an array", R"({"table":"A","code":"EUR","rates":{}})"},
      {"a member twice", R"({"table":"A","code":"EUR","code":"EUR","rates":[]})"},
      {"an absurd rate", answerWith(R"({"effectiveDate":"2024-01-02","mid":4343.4})")},
      {"a rate of 1000", answerWith(R"({"effectiveDate":"2024-01-02","mid":1000})")},
      {"a rate of 0", answerWith(R"({"effectiveDate":"2024-01-02","mid":0})")},
      {"a negative rate", answerWith(R"({"effectiveDate":"2024-01-02","mid":-4.3})")},
      {"a rate as text", answerWith(R"({"effectiveDate":"2024-01-02","mid":"4.3"})")},
      {"a rate beyond a double", answerWith(R"({"effectiveDate":"2024-01-02","mid":1e999})")},
      {"a rate without a date", answerWith(R"({"mid":4.3})")},
      {"a date without a rate", answerWith(R"({"effectiveDate":"2024-01-02"})")},
      {"a mid twice", answerWith(R"({"effectiveDate":"2024-01-02","mid":4.3,"mid":4.4})")},
      {"a day that does not exist", answerWith(R"({"effectiveDate":"2024-02-30","mid":4.3})")},
      {"a date of another form", answerWith(R"({"effectiveDate":"02.01.2024","mid":4.3})")},
      {"a date before the range", answerWith(R"({"effectiveDate":"2023-12-29","mid":4.3})")},
      {"a date after the range", answerWith(R"({"effectiveDate":"2024-02-01","mid":4.3})")},
      {"one day twice",
       answerWith(
           R"({"effectiveDate":"2024-01-02","mid":4.3},{"effectiveDate":"2024-01-02","mid":4.3})")},
      {"days going back",
       answerWith(
           R"({"effectiveDate":"2024-01-03","mid":4.3},{"effectiveDate":"2024-01-02","mid":4.3})")},
      {"a rate that is no object", answerWith("4.3")},
      {"a number of another grammar", answerWith(R"({"effectiveDate":"2024-01-02","mid":.5})")},
      {"nested too deep", answerWith(R"({"effectiveDate":"2024-01-02","mid":4.3,"x":)" +
                                     std::string(80, '[') + std::string(80, ']') + "}")},
  };
  for (const Refused& c : cases) {
    // A refusal must be no result at all. An empty vector would say that the range was answered
    // and has no rates.
    EXPECT_FALSE(parseNbpRates(c.body, u"EUR", kJanuary).has_value()) << c.what;
  }
}

TEST(ParseNbpRates, EveryCutOfAWholeAnswerIsRefused) {
  const std::string whole = answerWith(kTwoRates);
  // The full length is left out because that text is valid. The answer ends with its closing brace
  // and no white space, so every shorter length loses something needed.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    EXPECT_FALSE(parseNbpRates(whole.substr(0, length), u"EUR", kJanuary).has_value()) << length;
  }
}

}  // namespace
