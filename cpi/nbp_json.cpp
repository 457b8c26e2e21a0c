// The strict reader of the rates answer: its shape, its code, its days and its rates.
#include "cpi/nbp_json.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "cpi/json_syntax.h"
#include "cpi/nbp_date.h"
#include "text/ascii_case.h"

namespace {

// Reads a rates answer in one pass: parseNbpRates walks the outer object, readAnswerMember checks
// each member, and readRate appends the rates to the one vector in Answer. The first false
// anywhere ends the whole reading, and the partly filled Answer is dropped. The seen flags serve
// twice: firstTime refuses a repeated member through them, and after the object they show whether
// the required members came.
constexpr double kHighestMidRate = 1000;  // exclusive, as is 0

struct RateObject {
  bool dateSeen = false;
  bool midSeen = false;
  // Set only to catch a repeated "no"; readRate does not require that member.
  bool numberSeen = false;
  CalendarDate date;
  double mid = 0;
};

struct Answer {
  bool tableSeen = false;
  bool codeSeen = false;
  bool currencySeen = false;
  bool ratesSeen = false;
  std::vector<DayRate> rates;
};

// A string value at the cursor, its content as it stands.
bool readStringValue(JsonCursor& at, std::string_view& content) {
  return !at.atEnd() && at.peek() == '"' && readJsonString(at, &content);
}

bool readMid(JsonCursor& at, double& mid) {
  const std::size_t start = at.pos;
  // The grammar is settled first because from_chars is looser and would read "01". It then
  // converts exactly the characters the cursor passed; "1e999" is good JSON but out of a double's
  // range, and is refused there.
  if (!readJsonNumber(at)) return false;
  const char* first = at.text.data() + start;
  const char* last = at.text.data() + at.pos;
  const auto [end, error] = std::from_chars(first, last, mid);
  return error == std::errc() && end == last && isPlausibleMidRate(mid);
}

// Marks a member as seen; false when it was seen before.
bool firstTime(bool& seen) {
  if (seen) return false;
  seen = true;
  return true;
}

bool readRateMember(std::string_view key, JsonCursor& at, RateObject& rate) {
  if (key == "effectiveDate") {
    std::string_view text;
    if (!firstTime(rate.dateSeen) || !readStringValue(at, text)) return false;
    const std::optional<CalendarDate> date = readIsoDate(text);
    if (!date) return false;
    rate.date = *date;
    return true;
  }
  if (key == "mid") return firstTime(rate.midSeen) && readMid(at, rate.mid);
  if (key == "no") {
    std::string_view text;
    return firstTime(rate.numberSeen) && readStringValue(at, text);
  }
  // Three brackets are open around this value: the answer object, the rates array and the rate
  // object.
  return readJsonValue(at, 3);  // inside the answer and one of its rates
}

bool readRate(JsonCursor& at, DateRange range, std::vector<DayRate>& rates) {
  if (at.atEnd() || at.peek() != '{') return false;
  RateObject rate;
  const bool read = readJsonObject(at, [&rate](std::string_view key, JsonCursor& member) {
    return readRateMember(key, member, rate);
  });
  if (!read || !rate.dateSeen || !rate.midSeen) return false;
  if (isBefore(rate.date, range.from) || isBefore(range.to, rate.date)) return false;
  // The vector is shared by all elements of the array, so its last entry is the rate before this
  // one; an equal date is refused too.
  if (!rates.empty() && !isBefore(rates.back().date, rate.date)) return false;
  rates.push_back({rate.date, rate.mid});
  return true;
}

bool sameCode(std::string_view text, std::u16string_view code) {
  if (text.size() != code.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Going through unsigned char keeps a byte from 0x80 up from being sign-extended to 0xFF80 or
    // higher.
    if (foldAscii(static_cast<char16_t>(static_cast<unsigned char>(text[i]))) !=
        foldAscii(code[i])) {
      return false;
    }
  }
  return true;
}

bool readAnswerMember(std::string_view key, JsonCursor& at, std::u16string_view code,
                      DateRange range, Answer& answer) {
  std::string_view text;
  if (key == "table") {
    return firstTime(answer.tableSeen) && readStringValue(at, text) && (text == "A" || text == "a");
  }
  if (key == "code") {
    return firstTime(answer.codeSeen) && readStringValue(at, text) && sameCode(text, code);
  }
  if (key == "currency") return firstTime(answer.currencySeen) && readStringValue(at, text);
  if (key == "rates") {
    if (!firstTime(answer.ratesSeen) || at.atEnd() || at.peek() != '[') return false;
    return readJsonArray(at, [&answer, range](JsonCursor& element) {
      return readRate(element, range, answer.rates);
    });
  }
  // Only the answer object is open here, hence depth 1.
  return readJsonValue(at, 1);
}

}  // namespace

// The cache reader applies this same test, so it does not turn down a rate for its size that
// parseNbpRates let in.
bool isPlausibleMidRate(double mid) {
  return std::isfinite(mid) && mid > 0 && mid < kHighestMidRate;
}

std::optional<std::vector<DayRate>> parseNbpRates(std::string_view body, std::u16string_view code,
                                                  DateRange range) {
  JsonCursor at{body};
  skipJsonSpace(at);
  if (at.atEnd() || at.peek() != '{') return std::nullopt;
  Answer answer;
  const bool read = readJsonObject(at, [&](std::string_view key, JsonCursor& member) {
    return readAnswerMember(key, member, code, range, answer);
  });
  // Members may come in any order, so presence can be judged only after the closing brace. An
  // empty "rates" array passes and gives an empty vector.
  if (!read || !answer.tableSeen || !answer.codeSeen || !answer.ratesSeen) return std::nullopt;
  skipJsonSpace(at);
  if (!at.atEnd()) return std::nullopt;
  // A member of a local is not moved on return by itself; without std::move the vector would be
  // copied.
  return std::move(answer.rates);
}
