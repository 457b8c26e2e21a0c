// The items of the year selector and the year that a chosen item stands for.
#include "ui/decisions/year_list.h"

#include <algorithm>
#include <limits>

#include "text/decimal_text.h"

// Years are gathered with repeats and tidied at the end: closed positions of 2023 and 2024 with
// cash operations of 2024 and 0 give 2023, 2024, 2024, which become 2024, 2023.
std::vector<std::int32_t> statementYears(const Statement& statement) {
  std::vector<std::int32_t> years;
  years.reserve(statement.closedPositions.size() + statement.cashOperations.size());
  for (const ClosedPosition& p : statement.closedPositions) {
    if (p.year > 0) years.push_back(p.year);
  }
  for (const CashOperation& c : statement.cashOperations) {
    if (c.year > 0) years.push_back(c.year);
  }
  std::sort(years.begin(), years.end(), std::greater<>());
  // unique drops only equal neighbours, so the sort has to come first.
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

std::vector<std::u16string> yearListItems(const Statement& statement) {
  const std::vector<std::int32_t> years = statementYears(statement);
  std::vector<std::u16string> items;
  items.reserve(years.size() + 1);
  // Must stay the first item: yearOfItem answers 0 for index 0 without reading the text.
  items.emplace_back(kAllYearsItem);
  for (const std::int32_t year : years) items.push_back(decimalText(year));
  return items;
}

std::int32_t yearOfItem(int index, std::u16string_view itemText) {
  if (index <= 0) return 0;
  // As the C library's wide-string-to-integer conversion: leading white space,
  // an optional sign, then digits; the rest is ignored, out-of-range values clamp.
  std::size_t i = 0;
  while (i < itemText.size() &&
         (itemText[i] == u' ' || (itemText[i] >= u'\t' && itemText[i] <= u'\r')))
    ++i;
  bool negative = false;
  if (i < itemText.size() && (itemText[i] == u'+' || itemText[i] == u'-')) {
    negative = itemText[i] == u'-';
    ++i;
  }
  // 2147483648, one more than the largest 32-bit value, because the smallest one has that
  // magnitude. The sum is 64 bits wide, so ten times the limit plus a digit still fits.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < itemText.size() && itemText[i] >= u'0' && itemText[i] <= u'9'; ++i) {
    // Capped at every digit, so that text of any length cannot overflow.
    magnitude = std::min(kLimit, magnitude * 10 + (itemText[i] - u'0'));
  }
  // "-2147483648" comes out exactly; the same digits without the sign give 2147483647.
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}
