// Comparisons of numbers and texts, sort keys, the column-click rule, the stable shown order, the arrow.
#include "ui/tables/sort_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "text/number_order.h"
#include "ui/tables/table_columns.h"

namespace {

// Sorting compares precomputed keys instead of records: two unsigned words
// whose order is the column's order (numbers by their total order, texts by
// rank among the column's distinct texts, dates word by word). The keys sit
// next to each other in memory and compare in a few instructions.
struct SortKey {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::size_t index = 0;
};

// Ordered as compareNumbers: -0 equals +0 and every NaN comes last.
std::uint64_t numberKey(double value) {
  if (std::isnan(value)) return ~std::uint64_t{0};
  if (value == 0) value = 0;  // -0 to +0
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return (bits & (std::uint64_t{1} << 63)) ? ~bits : bits | (std::uint64_t{1} << 63);
}

std::uint64_t integerKey(std::int32_t value) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::uint64_t>(std::int64_t{value} - kLowest);
}

template <typename Record>
void setDateKey(SortKey& key, const Record& r) {
  key.major = integerKey(r.year);
  key.minor = (integerKey(r.month) << 32) | integerKey(r.day);
}

// The rank of each record's text among the distinct texts, in text order.
template <typename Record>
void setTextKeys(std::vector<SortKey>& keys, const std::vector<Record>& records,
                 std::u16string Record::*field) {
  // Equal texts are frequent (a few hundred symbols in 100,000 trades), so the
  // distinct texts are found first and only they are sorted.
  std::unordered_map<std::u16string_view, std::size_t> firstOfText;
  firstOfText.reserve(keys.size());
  std::vector<std::size_t> distinct;
  std::vector<std::size_t> groupOf(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Record& record = records[keys[i].index];
    const auto [it, added] = firstOfText.try_emplace(record.*field, distinct.size());
    if (added) distinct.push_back(keys[i].index);
    groupOf[i] = it->second;
  }
  std::vector<std::size_t> groups(distinct.size());
  std::iota(groups.begin(), groups.end(), std::size_t{0});
  std::sort(groups.begin(), groups.end(), [&](std::size_t a, std::size_t b) {
    return compareTexts(records[distinct[a]].*field, records[distinct[b]].*field) < 0;
  });
  std::vector<std::uint64_t> rankOfGroup(distinct.size());
  for (std::size_t rank = 0; rank < groups.size(); ++rank) rankOfGroup[groups[rank]] = rank;
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i].major = rankOfGroup[groupOf[i]];
}

// The keys are put in order a digit of 11 bits at a time, six digits to a
// word: two passes fewer than bytes would take, with counts that still fit
// the caches.
constexpr int kDigitBits = 11;
constexpr std::size_t kDigitValues = std::size_t{1} << kDigitBits;
constexpr std::size_t kDigitsPerWord = (64 + kDigitBits - 1) / kDigitBits;
constexpr std::size_t kDigits = 2 * kDigitsPerWord;

// For each digit of the two words (minor first, least significant first), how
// many keys hold each value: counted in one pass, for all the sorting passes.
using DigitCounts = std::array<std::array<std::size_t, kDigitValues>, kDigits>;

std::size_t digitIn(std::uint64_t word, std::size_t digit) {
  return (word >> (kDigitBits * digit)) & (kDigitValues - 1);
}

std::size_t digitOf(const SortKey& key, std::size_t digit) {
  return digit < kDigitsPerWord ? digitIn(key.minor, digit)
                                : digitIn(key.major, digit - kDigitsPerWord);
}

void countDigits(const std::vector<SortKey>& keys, DigitCounts& counts) {
  for (const SortKey& key : keys) {
    for (std::size_t digit = 0; digit < kDigitsPerWord; ++digit) {
      ++counts[digit][digitIn(key.minor, digit)];
      ++counts[digit + kDigitsPerWord][digitIn(key.major, digit)];
    }
  }
}

// One stable pass by one digit, from `keys` into `sorted`; `starts` are the
// digit values' counts, made the places where each value's keys start.
void sortByDigit(const std::vector<SortKey>& keys, std::vector<SortKey>& sorted, std::size_t digit,
                 std::array<std::size_t, kDigitValues>& starts) {
  std::size_t total = 0;
  for (std::size_t& start : starts) {
    const std::size_t count = start;
    start = total;
    total += count;
  }
  for (const SortKey& key : keys) sorted[starts[digitOf(key, digit)]++] = key;
}

// Ascending by (major, minor), equal keys in the order they come: a digit at
// a time from the least significant, skipping the digits that all keys share
// (a text's rank or a sum varies in few of them, the minor word mostly in
// none). A few linear passes where a comparison sort of a million rows takes
// twenty million comparisons.
void sortKeysStably(std::vector<SortKey>& keys) {
  if (keys.size() < 2) return;
  auto counts = std::make_unique<DigitCounts>();
  countDigits(keys, *counts);
  std::vector<SortKey> sorted;
  for (std::size_t digit = 0; digit < kDigits; ++digit) {
    // A digit that every key shares has all of them at its one value.
    if ((*counts)[digit][digitOf(keys.front(), digit)] == keys.size()) continue;
    if (sorted.empty()) sorted.resize(keys.size());
    sortByDigit(keys, sorted, digit, (*counts)[digit]);
    keys.swap(sorted);
  }
}

// Descending is ascending by the complemented words, equal keys again in the
// order they come: the order of a stable sort either way.
std::vector<std::size_t> orderOfKeys(std::vector<SortKey>& keys, bool ascending) {
  if (!ascending) {
    for (SortKey& key : keys) {
      key.major = ~key.major;
      key.minor = ~key.minor;
    }
  }
  sortKeysStably(keys);
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const SortKey& key : keys) order.push_back(key.index);
  return order;
}

template <typename Record>
std::vector<SortKey> indexKeys(const std::vector<Record>& records) {
  std::vector<SortKey> keys(records.size());
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i].index = i;
  return keys;
}

// Keys of some of the records, in the given order; indices outside the list are left out.
template <typename Record>
std::vector<SortKey> indexKeys(const std::vector<Record>& records,
                               const std::vector<std::size_t>& subset) {
  std::vector<SortKey> keys;
  keys.reserve(subset.size());
  for (const std::size_t index : subset) {
    if (index < records.size()) keys.push_back({0, 0, index});
  }
  return keys;
}

template <typename Record, typename Value>
void setKeys(std::vector<SortKey>& keys, const std::vector<Record>& records, Value value) {
  for (SortKey& key : keys) key.major = value(records[key.index]);
}

// The order of the keys' records by one column, as its form sorts; a column
// outside the table leaves every key equal: the order the keys come in.
template <typename Record>
std::vector<std::size_t> orderOfRecordKeys(const RecordTable<Record>& table,
                                           const std::vector<Record>& records,
                                           std::vector<SortKey>& keys, SortState state) {
  const auto column = static_cast<std::size_t>(state.column);
  if (state.column < 0 || column >= table.columns.size()) {
    return orderOfKeys(keys, state.ascending);
  }
  const RecordColumn<Record>& c = table.columns[column];
  switch (c.form) {
    case CellForm::Text: setTextKeys(keys, records, c.text); break;
    case CellForm::Count:
    case CellForm::Account:
      setKeys(keys, records, [&c](const Record& r) { return integerKey(r.*c.count); });
      break;
    case CellForm::Money:
    case CellForm::MoneyOrDash:
    case CellForm::Number:
      setKeys(keys, records, [&c](const Record& r) { return numberKey(numberOf(c, r)); });
      break;
    case CellForm::MoneyByMagnitude:
      setKeys(keys, records,
              [&c](const Record& r) { return numberKey(std::fabs(numberOf(c, r))); });
      break;
    case CellForm::Date:
      if constexpr (DatedRecord<Record>) {
        for (SortKey& key : keys) setDateKey(key, records[key.index]);
      }
      break;
    case CellForm::Blank: break;
  }
  return orderOfKeys(keys, state.ascending);
}

// The shown order of all the records.
template <typename Record>
std::vector<std::size_t> recordOrder(const RecordTable<Record>& table,
                                     const std::vector<Record>& records, SortState state) {
  std::vector<SortKey> keys = indexKeys(records);
  return orderOfRecordKeys(table, records, keys, state);
}

// The same column flips the direction; another starts as that column says.
template <typename Record>
SortState clickRecordColumn(const RecordTable<Record>& table, SortState state,
                            std::int32_t column) {
  if (column == state.column) return {column, !state.ascending};
  const auto index = static_cast<std::size_t>(column);
  const bool descending = column >= 0 && index < table.columns.size() &&
                          table.columns[index].firstClick == FirstClick::Descending;
  return {column, !descending};
}

}  // namespace

int compareNumbers(double a, double b) { return compareWithNanLast(a, b); }

int compareTexts(std::u16string_view a, std::u16string_view b) {
  // char16_t is unsigned, so the standard comparison is by unsigned code unit.
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

SortState clickSymbolColumn(SortState state, std::int32_t column) {
  return clickRecordColumn(symbolTable(), state, column);
}

SortState clickTradeColumn(SortState state, std::int32_t column) {
  return clickRecordColumn(tradeTable(), state, column);
}

SortState clickCashColumn(SortState state, std::int32_t column) {
  return clickRecordColumn(cashTable(), state, column);
}

SortState clickOpenPositionColumn(SortState state, std::int32_t column) {
  return clickRecordColumn(openPositionTable(), state, column);
}

std::vector<std::size_t> symbolOrder(const std::vector<SymbolSummary>& symbols, SortState state) {
  return recordOrder(symbolTable(), symbols, state);
}

std::vector<std::size_t> tradeOrder(const std::vector<ClosedPosition>& trades, SortState state) {
  return recordOrder(tradeTable(), trades, state);
}

std::vector<std::size_t> cashOrder(const std::vector<CashOperation>& cashOps, SortState state) {
  return recordOrder(cashTable(), cashOps, state);
}

std::vector<std::size_t> openPositionOrder(const std::vector<OpenPosition>& positions,
                                           SortState state) {
  return recordOrder(openPositionTable(), positions, state);
}

std::vector<std::size_t> openPositionOrder(const std::vector<OpenPosition>& positions,
                                           const std::vector<std::size_t>& subset,
                                           SortState state) {
  std::vector<SortKey> keys = indexKeys(positions, subset);
  return orderOfRecordKeys(openPositionTable(), positions, keys, state);
}

SortArrow sortArrowOf(const SortState& sort, std::int32_t column) {
  if (column != sort.column) return SortArrow::None;
  return sort.ascending ? SortArrow::Up : SortArrow::Down;
}
