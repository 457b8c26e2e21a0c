// Writing and reading the lines of the cache file.
#include "cpi/cpi_cache_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

constexpr std::string_view kDatePrefix = "FETCHED=";

bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipSpace(std::string_view text, std::size_t& i) {
  while (i < text.size() && isCSpace(text[i])) ++i;
}

// scanf's %d: blanks, a sign, at least one digit. A number beyond 32 bits is
// refused instead of left to undefined behaviour.
std::optional<std::int32_t> scanInt(std::string_view text, std::size_t& i) {
  skipSpace(text, i);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !isDigit(text[i])) return std::nullopt;
  std::int64_t value = 0;
  bool tooLarge = false;
  while (i < text.size() && isDigit(text[i])) {
    value = value * 10 + (text[i++] - '0');
    if (value > 2147483648LL) {
      tooLarge = true;
      value = 2147483648LL;
    }
  }
  if (negative) value = -value;
  if (tooLarge || value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// scanf's %lf: blanks, a sign, then the longest number from there.
std::optional<double> scanDouble(std::string_view text, std::size_t& i) {
  skipSpace(text, i);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] == '+' || text[i] == '-') return std::nullopt;
  double value = 0;
  const char* first = text.data() + i;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  i += static_cast<std::size_t>(end - first);
  return negative ? -value : value;
}

bool startsWith(std::string_view text, std::string_view prefix, std::size_t at) {
  return text.size() - at >= prefix.size() && text.substr(at, prefix.size()) == prefix;
}

// The line that starts at pos, up to and including its line end (or the end of the text).
std::string_view lineAt(std::string_view content, std::size_t pos) {
  const std::size_t lineEnd = content.find('\n', pos);
  return lineEnd == std::string_view::npos ? content.substr(pos)
                                           : content.substr(pos, lineEnd + 1 - pos);
}

// A line longer than any we write is no line of ours; none of it is read,
// so that its tail cannot pass for a line of its own.
bool fitsCacheLine(std::string_view line) { return line.size() <= kMaxCpiCacheLineLength; }

bool isCachedRate(double rate) {
  return std::isfinite(rate) && rate > kLowestCpiRate && rate < kHighestCpiRate;
}

std::optional<CpiEntry> parseEntryLine(std::string_view line) {
  if (!fitsCacheLine(line)) return std::nullopt;
  std::size_t i = 0;
  const std::optional<std::int32_t> year = scanInt(line, i);
  if (!year || i >= line.size() || line[i] != '=') return std::nullopt;
  ++i;
  const std::optional<double> rate = scanDouble(line, i);
  if (!rate || *year < kFirstCpiYear || *year > kLastCpiYear || !isCachedRate(*rate)) {
    return std::nullopt;
  }
  return CpiEntry{*year, *rate};
}

void appendRate(std::string& out, double rate) {
  char buffer[400];  // room for the widest fixed form of any double
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, rate, std::chars_format::fixed, 6);
  if (error == std::errc()) out.append(buffer, end);
}

}  // namespace

std::string formatCpiCache(const std::vector<CpiEntry>& entries, CalendarDate fetched) {
  std::vector<CpiEntry> ordered = entries;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const CpiEntry& a, const CpiEntry& b) { return a.year < b.year; });
  char dateLine[64];
  std::snprintf(dateLine, sizeof dateLine, "FETCHED=%04d-%02d-%02d\n",
                static_cast<int>(fetched.year), static_cast<int>(fetched.month),
                static_cast<int>(fetched.day));
  std::string out = dateLine;
  for (const CpiEntry& entry : ordered) {
    out += std::to_string(entry.year);
    out += '=';
    appendRate(out, entry.rate);
    out += '\n';
  }
  return out;
}

std::optional<CalendarDate> parseCpiFetchDate(std::string_view content) {
  const std::string_view line = lineAt(content, 0);
  if (!fitsCacheLine(line) || !startsWith(line, kDatePrefix, 0)) return std::nullopt;
  std::size_t i = kDatePrefix.size();
  CalendarDate date;
  const std::optional<std::int32_t> year = scanInt(line, i);
  if (!year || i >= line.size() || line[i++] != '-') return std::nullopt;
  const std::optional<std::int32_t> month = scanInt(line, i);
  if (!month || i >= line.size() || line[i++] != '-') return std::nullopt;
  const std::optional<std::int32_t> day = scanInt(line, i);
  if (!day) return std::nullopt;
  date.year = *year;
  date.month = *month;
  date.day = *day;
  return date;
}

std::vector<CpiEntry> parseCpiCacheEntries(std::string_view content) {
  std::vector<CpiEntry> entries;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::string_view line = lineAt(content, pos);
    pos += line.size();
    if (const std::optional<CpiEntry> entry = parseEntryLine(line)) entries.push_back(*entry);
  }
  return entries;
}
