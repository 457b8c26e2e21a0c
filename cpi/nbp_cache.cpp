// Writing and reading the rates cache: every line checked, the file taken whole or not at all.
#include "cpi/nbp_cache.h"

#include <charconv>
#include <optional>

#include "cpi/nbp_date.h"
#include "cpi/nbp_json.h"
#include "text/own_file.h"

namespace {

// Turns a RateTable into the cache text and back. The order formatNbpCache writes, the CHECKED
// line and then the days, is the order parseNbpCache insists on, cutting the text with nextLine
// and handing day lines to dayLine. A refusal comes back as an empty RateTable, so to the caller a
// damaged, oversized or unreadable file is the same as having no cache.
constexpr std::string_view kCheckedPrefix = "CHECKED=";
constexpr std::size_t kIsoDateLength = 10;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A day from table A's first day on.
std::optional<CalendarDate> isoDate(std::string_view text) {
  const std::optional<CalendarDate> date = readIsoDate(text);
  if (!date || isBefore(*date, kFirstTableADay)) return std::nullopt;
  return date;
}

// A rate as we write it: digits, a point and digits, perhaps an exponent; no sign, no blanks.
std::optional<double> rateOf(std::string_view text) {
  // from_chars alone would also take "-1", "inf" and "nan"; asking for a digit first keeps them
  // out.
  if (text.empty() || !isDigit(text.front())) return std::nullopt;
  double rate = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, rate);
  // end must reach the last character, or "4.25x" would pass as 4.25.
  if (error != std::errc() || end != last || !isPlausibleMidRate(rate)) return std::nullopt;
  return rate;
}

std::optional<DayRate> dayLine(std::string_view line) {
  // The shortest day line has 12 characters: ten of date, the equals sign and one digit. The
  // length test comes first because it makes the index after it valid.
  if (line.size() <= kIsoDateLength + 1 || line[kIsoDateLength] != '=') return std::nullopt;
  const std::optional<CalendarDate> date = isoDate(line.substr(0, kIsoDateLength));
  const std::optional<double> rate = rateOf(line.substr(kIsoDateLength + 1));
  if (!date || !rate) return std::nullopt;
  return DayRate{*date, *rate};
}

// The line at pos without its end, and pos moved past the end (LF, CR LF or CR).
std::string_view nextLine(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const std::size_t end = text.find_first_of("\r\n", start);
  if (end == std::string_view::npos) {
    pos = text.size();
    return text.substr(start);
  }
  // CR LF counts as one line end. compare clips at the end of the text, so a lone CR as the last
  // character is stepped over by 1.
  pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  return text.substr(start, end - start);
}

}  // namespace

std::string formatNbpCache(const RateTable& table) {
  std::string out(kCheckedPrefix);
  out += isoDateText(table.checkedThrough);
  out += '\n';
  for (const DayRate& day : table.days) {
    out += isoDateText(day.date);
    out += '=';
    char rate[64];
    const auto [end, error] = std::to_chars(rate, rate + sizeof rate, day.mid);
    if (error == std::errc()) out.append(rate, end);
    out += '\n';
  }
  return out;
}

RateTable parseNbpCache(std::string_view text, CalendarDate today) {
  RateTable table;
  bool checkedSeen = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::string_view line = nextLine(text, pos);
    if (line.empty()) continue;
    if (line.substr(0, kCheckedPrefix.size()) == kCheckedPrefix) {
      const std::optional<CalendarDate> checked = isoDate(line.substr(kCheckedPrefix.size()));
      // A checked day in the future would keep planNbpRequests from asking for the days up to it.
      if (checkedSeen || !table.days.empty() || !checked || isBefore(today, *checked)) return {};
      checkedSeen = true;
      table.checkedThrough = *checked;
      continue;
    }
    const std::optional<DayRate> day = dayLine(line);
    if (!checkedSeen || !day || isBefore(table.checkedThrough, day->date)) return {};
    // An equal date is refused as well as an earlier one, so each day has one rate.
    if (!table.days.empty() && !isBefore(table.days.back().date, day->date)) return {};
    table.days.push_back(*day);
  }
  // A CHECKED line with no days after it is accepted; planNbpRequests goes by the empty days and
  // plans as if nothing were cached.
  if (!checkedSeen) return {};
  return table;
}

RateTable readNbpCache(const std::u16string& path, CalendarDate today) {
  // The one byte above the limit tells a file of exactly kMaxNbpCacheBytes, which is taken, from a
  // longer one.
  const std::optional<std::string> content = readFileStart(path, kMaxNbpCacheBytes + 1);
  if (!content || content->size() > kMaxNbpCacheBytes) return {};
  return parseNbpCache(*content, today);
}

bool writeNbpCache(const std::u16string& path, const RateTable& table) {
  return replaceOwnFile(path, formatNbpCache(table));
}
