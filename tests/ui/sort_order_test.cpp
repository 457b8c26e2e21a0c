// Column sorting: the NaN-last total order, the text order, the click rule and stable orders.
#include "ui/tables/sort_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/record_compare.h"

namespace {

// Pins down the order in which the symbol, trade and cash tables list their records. The three-way
// comparisons are tested first, then the click rules that turn one SortState into the next, then
// the index lists that symbolOrder, tradeOrder and cashOrder return for a state. Two rules run
// through all of it: NaN ranks above infinity, and equal records keep the order of the input list
// in both directions. The last tests compare the index lists with a plain stable sort over the
// same comparisons, on generated records from fixed seeds.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(CompareNumbers, NaNSortsAfterEveryNumber) {
  const struct {
    double a, b;
    int expected;
  } cases[] = {
      {1, 2, -1},      {2, 1, 1},        {3, 3, 0},           {-0.0, 0.0, 0},
      {kNaN, 1, 1},    {1, kNaN, -1},    {kNaN, kInf, 1},     {-kInf, kNaN, -1},
      {kNaN, kNaN, 0}, {-kNaN, kNaN, 0}, {-kInf, -1e308, -1}, {kInf, 1e308, 1},
  };
  // The expected values are exactly -1, 0 and 1, so a comparison that returned some other negative
  // or positive number would fail here.
  for (const auto& c : cases) {
    EXPECT_EQ(compareNumbers(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

// std::sort needs a strict weak ordering: irreflexive, transitive, and with
// transitive equivalence. Checked over every triple of a set with NaNs in it.
TEST(CompareNumbers, IsAStrictWeakOrderingWithNaN) {
  // The three NaNs, one with its sign bit set, must form one group of equals, and so must the two
  // zeros. Ten values give 1000 triples, few enough to try them all.
  const std::vector<double> values = {kNaN, -kInf, -1, -0.0, 0.0, 0.5, kNaN, kInf, -kNaN, 2};
  // This is how a sort would use the comparison. With the bare < on doubles, NaN would be
  // equivalent to both 1 and 2 while 1 < 2, which breaks the transitive equivalence tested below.
  const auto less = [](double a, double b) { return compareNumbers(a, b) < 0; };
  const auto equivalent = [&](double a, double b) { return !less(a, b) && !less(b, a); };
  for (const double a : values) {
    EXPECT_FALSE(less(a, a));
    for (const double b : values) {
      // Swapping the arguments must flip the sign. For a equal to b both sides are 0, the NaN
      // pairs included.
      EXPECT_EQ(compareNumbers(a, b), -compareNumbers(b, a));
      for (const double c : values) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c));
        }
        if (equivalent(a, b) && equivalent(b, c)) {
          EXPECT_TRUE(equivalent(a, c));
        }
      }
    }
  }
}

TEST(CompareTexts, ByUnsignedCodeUnitsWithPrefixFirst) {
  const struct {
    std::u16string a, b;
    int expected;
  } cases[] = {
      {u"ABC", u"abc", -1},  // capitals before small letters
      {u"Z", u"a", -1},
      {u"z", u"Ą", -1},     // letters with diacritics after ASCII
      {u"AB", u"ABC", -1},  // a prefix comes first
      {u"", u"A", -1},
      {u"\uFFFF", u"\u0100", 1},       // unsigned: no sign wrap at 0x8000
      {u"\U0001F600", u"\uE000", -1},  // a surrogate pair sorts by its units
      {u"same", u"same", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compareTexts(c.a, c.b), c.expected);
    // Each pair is also compared the other way round, so the table needs no mirrored cases.
    EXPECT_EQ(compareTexts(c.b, c.a), -c.expected);
  }
}

SymbolSummary symbol(std::u16string name, double net, double total, std::int32_t trades = 1) {
  SymbolSummary s;
  s.symbol = std::move(name);
  s.trades = trades;
  s.net = net;
  s.total = total;
  return s;
}

// Turns the index list into names, so that a failure prints symbols instead of positions. The
// indices refer to the list passed in, which itself is never reordered.
std::vector<std::u16string> shownSymbols(const std::vector<SymbolSummary>& list, SortState state) {
  std::vector<std::u16string> out;
  for (const std::size_t i : symbolOrder(list, state)) out.push_back(list[i].symbol);
  return out;
}

// Listed as the report lists them: by absolute total, largest first.
const std::vector<SymbolSummary> kSymbols = {
    symbol(u"LOSS", -950, -900),
    symbol(u"abc", 480, 500),
    symbol(u"ABC", 20, 30),
    symbol(u"MID", 100, -30),
};

TEST(SymbolSort, ClickSequenceOfTheSymbolTable) {
  SortState state = kInitialSymbolSort;
  // Column 7 ranks by size without sign: 900, 500, 30, 30. MID with -30 therefore ties with ABC
  // and stays behind it, as in the list.
  EXPECT_EQ(shownSymbols(kSymbols, state),
            (std::vector<std::u16string>{u"LOSS", u"abc", u"ABC", u"MID"}));

  // The nets are -950, 480, 20 and 100. Here the sign counts, so LOSS goes last although its
  // amount is the largest.
  state = clickSymbolColumn(state, 5);  // "Net P/L": largest net first
  EXPECT_EQ(state.column, 5);
  EXPECT_FALSE(state.ascending);
  EXPECT_EQ(shownSymbols(kSymbols, state),
            (std::vector<std::u16string>{u"abc", u"MID", u"ABC", u"LOSS"}));

  state = clickSymbolColumn(state, 5);  // again: smallest first
  EXPECT_TRUE(state.ascending);
  EXPECT_EQ(shownSymbols(kSymbols, state),
            (std::vector<std::u16string>{u"LOSS", u"ABC", u"MID", u"abc"}));

  state = clickSymbolColumn(state, 0);  // "Symbol": A to Z, capitals first
  EXPECT_TRUE(state.ascending);
  EXPECT_EQ(shownSymbols(kSymbols, state),
            (std::vector<std::u16string>{u"ABC", u"LOSS", u"MID", u"abc"}));

  state = clickSymbolColumn(state, 7);  // "Razem": largest absolute total first
  EXPECT_FALSE(state.ascending);
  // -30 and 30 are equally large: the report's order stays (ABC before MID).
  EXPECT_EQ(shownSymbols(kSymbols, state),
            (std::vector<std::u16string>{u"LOSS", u"abc", u"ABC", u"MID"}));
}

TEST(SymbolSort, NaNTotalsSortAfterEveryNumberAndKeepTheirOrder) {
  std::vector<SymbolSummary> list = {symbol(u"n1", 0, kNaN), symbol(u"a", 0, 5),
                                     symbol(u"n2", 0, kNaN), symbol(u"b", 0, -7),
                                     symbol(u"c", 0, 1)};
  // The totals rank by size, 1, 5, 7, so b with -7 follows a with 5. The two NaNs compare equal
  // and stay in list order.
  EXPECT_EQ(shownSymbols(list, {7, true}),
            (std::vector<std::u16string>{u"c", u"a", u"b", u"n1", u"n2"}));
  // The descending order is not the ascending one read backwards: the NaNs move to the front, but
  // n1 still precedes n2.
  EXPECT_EQ(shownSymbols(list, {7, false}),
            (std::vector<std::u16string>{u"n1", u"n2", u"b", u"a", u"c"}));
  // Many NaNs mixed in: the order must still be a valid sort (checked as sorted).
  for (int i = 0; i < 200; ++i) list.push_back(symbol(u"x", 0, i % 3 == 0 ? kNaN : i));
  const std::vector<std::size_t> order = symbolOrder(list, {7, true});
  // Checking neighbours is enough, because the comparison is transitive. The 67 NaNs added above,
  // with the two already there, must all end up at the back.
  for (std::size_t i = 1; i < order.size(); ++i) {
    EXPECT_LE(compareSymbols(list[order[i - 1]], list[order[i]], 7), 0);
  }
}

TEST(SymbolSort, IntegerAndMoneyColumns) {
  // Trade counts of 3, 10 and 2 tell a numeric sort from a sort of the shown text: descending by
  // number gives 10, 3, 2, while as text "10" would come last.
  std::vector<SymbolSummary> list = {symbol(u"a", 0, 0, 3), symbol(u"b", 0, 0, 10),
                                     symbol(u"c", 0, 0, 2)};
  // Each column gets its own values so that reading the wrong field shows up, as for gross (5, -1,
  // 2), which gives a, c, b. Commission, swap and dividends share the order b, c, a.
  list[0].gross = 5, list[1].gross = -1, list[2].gross = 2;
  list[0].commission = -3, list[1].commission = -1, list[2].commission = -2;
  list[0].swap = 1, list[1].swap = 3, list[2].swap = 2;
  list[0].dividends = 0, list[1].dividends = 9, list[2].dividends = 4;
  const struct {
    std::int32_t column;
    std::vector<std::u16string> descending;
  } cases[] = {
      {1, {u"b", u"a", u"c"}}, {2, {u"a", u"c", u"b"}}, {3, {u"b", u"c", u"a"}},
      {4, {u"b", u"c", u"a"}}, {6, {u"b", u"c", u"a"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shownSymbols(list, {c.column, false}), c.descending) << "column " << c.column;
  }
}

// Derives the other amounts from net so that a single number fixes the row. A net of -2 gives
// SELL, gross -4, commission 2 and swap -0.5. Commission runs against net, so its column must sort
// in the opposite order.
ClosedPosition trade(std::int32_t year, std::int32_t month, std::int32_t day,
                     std::u16string symbolText, double net) {
  ClosedPosition p;
  p.year = year, p.month = month, p.day = day;
  p.symbol = std::move(symbolText);
  p.type = net < 0 ? u"SELL" : u"BUY";
  p.grossPnl = net * 2;
  p.commission = -net;
  p.swap = net / 4;
  p.netPnl = net;
  return p;
}

std::vector<std::u16string> shownTrades(const std::vector<ClosedPosition>& list, SortState state) {
  std::vector<std::u16string> out;
  for (const std::size_t i : tradeOrder(list, state)) out.push_back(list[i].symbol);
  return out;
}

TEST(TradeSort, DatesSortWithUndatedFirstAndSameDayKeepsItsOrder) {
  // Three trades share 1 March 2024 and are spread over the list, to show that ties keep their
  // order. The undated one has zeros in all three date fields and so ranks before the real dates.
  const std::vector<ClosedPosition> list = {
      trade(2024, 3, 1, u"d1", 1), trade(0, 0, 0, u"none", 2),    trade(2023, 12, 31, u"old", 3),
      trade(2024, 3, 1, u"d2", 4), trade(2024, 2, 29, u"feb", 5), trade(2024, 3, 1, u"d3", 6),
  };
  SortState state = kInitialTradeSort;  // newest first
  EXPECT_EQ(shownTrades(list, state),
            (std::vector<std::u16string>{u"d1", u"d2", u"d3", u"feb", u"old", u"none"}));
  state = clickTradeColumn(state, 0);  // the same column: oldest first
  EXPECT_TRUE(state.ascending);
  // Flipping the direction moves the dates but not the ties: d1, d2, d3 read the same way as in
  // the descending list.
  EXPECT_EQ(shownTrades(list, state),
            (std::vector<std::u16string>{u"none", u"old", u"feb", u"d1", u"d2", u"d3"}));
}

TEST(TradeSort, EveryNewColumnStartsAscending) {
  const std::vector<ClosedPosition> list = {trade(2024, 1, 1, u"b", -2), trade(2024, 1, 2, u"a", 5),
                                            trade(2024, 1, 3, u"c", 1)};
  const struct {
    std::int32_t column;
    std::vector<std::u16string> ascending;
  } cases[] = {
      {1, {u"a", u"b", u"c"}},  // symbol
      {2, {u"a", u"c", u"b"}},  // type: BUY, BUY, SELL (stable)
      {3, {u"b", u"c", u"a"}},  // gross
      {4, {u"a", u"c", u"b"}},  // commission
      {5, {u"b", u"c", u"a"}},  // swap
      {6, {u"b", u"c", u"a"}},  // net
  };
  for (const auto& c : cases) {
    // The opening state sorts by column 0, so each column in the cases counts as new and must not
    // inherit its descending direction.
    const SortState state = clickTradeColumn(kInitialTradeSort, c.column);
    EXPECT_EQ(state.column, c.column);
    EXPECT_TRUE(state.ascending);
    EXPECT_EQ(shownTrades(list, state), c.ascending) << "column " << c.column;
    std::vector<std::u16string> descending = c.ascending;
    std::reverse(descending.begin(), descending.end());
    // Reversing the expected list is valid only without ties. In the type column a and c are both
    // BUY, so descending gives b, a, c, while the reversed list would be b, c, a.
    if (c.column != 2) {
      EXPECT_EQ(shownTrades(list, clickTradeColumn(state, c.column)), descending);
    }
  }
}

TEST(TradeSort, ColumnOutsideTheTableKeepsTheReportOrder) {
  const std::vector<ClosedPosition> list = {trade(2024, 1, 3, u"x", 1), trade(2020, 1, 1, u"y", 9),
                                            trade(2022, 1, 1, u"z", -3)};
  // The trade table has columns 0 to 6, so 7 is the first one past the end. Such a column leaves
  // nothing to compare, and the direction then has no effect either.
  for (const std::int32_t column : {-1, 7, 1000}) {
    for (const bool ascending : {true, false}) {
      EXPECT_EQ(shownTrades(list, {column, ascending}),
                (std::vector<std::u16string>{u"x", u"y", u"z"}));
    }
  }
  // The first columns past the end are 8 for symbols and 4 for cash operations. The records differ
  // in their fields, so the 0 comes from the column number alone.
  EXPECT_EQ(compareSymbols(symbol(u"a", 1, 1), symbol(u"b", 2, 2), 8), 0);
  EXPECT_EQ(compareCashOps(CashOperation{}, CashOperation{2024, 1, 1, u"a", u"b", 5}, 4), 0);
}

TEST(CashSort, ColumnsAndClickRule) {
  const std::vector<CashOperation> list = {
      {2024, 5, 1, u"Withdrawal", u"", -100},
      {2023, 1, 1, u"Deposit", u"", 1000},
      {2024, 5, 1, u"DIVIDENT", u"ABC", 3},
  };
  // The three amounts are distinct, so they serve as names for the rows.
  const auto shown = [&](SortState state) {
    std::vector<double> out;
    for (const std::size_t i : cashOrder(list, state)) out.push_back(list[i].amount);
    return out;
  };
  // The opening order is newest first. Both operations of 1 May 2024 precede the one of 2023, and
  // -100 stays ahead of 3 as in the list.
  EXPECT_EQ(shown(kInitialCashSort), (std::vector<double>{-100, 3, 1000}));
  const SortState type = clickCashColumn(kInitialCashSort, 1);
  EXPECT_TRUE(type.ascending);
  EXPECT_EQ(shown(type), (std::vector<double>{3, 1000, -100}));  // DIVIDENT, Deposit, Withdrawal
  EXPECT_EQ(shown({2, true}), (std::vector<double>{-100, 1000, 3}));  // "", "", "ABC"
  EXPECT_EQ(shown({3, true}), (std::vector<double>{-100, 3, 1000}));
  const SortState flipped = clickCashColumn(type, 1);
  EXPECT_FALSE(flipped.ascending);
  EXPECT_EQ(shown(flipped), (std::vector<double>{-100, 1000, 3}));
}

TEST(ClickRule, SameColumnFlipsWhateverTheDirection) {
  // The two starting directions are tried for all three tables, because a rule that always set one
  // direction would pass with only one of them.
  for (const bool ascending : {true, false}) {
    EXPECT_EQ(clickSymbolColumn({3, ascending}, 3).ascending, !ascending);
    EXPECT_EQ(clickTradeColumn({3, ascending}, 3).ascending, !ascending);
    EXPECT_EQ(clickCashColumn({3, ascending}, 3).ascending, !ascending);
  }
  // A new column of the symbol table: only "Symbol" starts ascending.
  for (std::int32_t column = 1; column <= 7; ++column) {
    EXPECT_FALSE(clickSymbolColumn({0, true}, column).ascending) << column;
  }
  EXPECT_TRUE(clickSymbolColumn({7, false}, 0).ascending);
}

TEST(SortState, OpeningKeys) {
  EXPECT_EQ(kInitialSymbolSort.column, 7);
  EXPECT_FALSE(kInitialSymbolSort.ascending);
  EXPECT_EQ(kInitialTradeSort.column, 0);
  EXPECT_FALSE(kInitialTradeSort.ascending);
  EXPECT_EQ(kInitialCashSort.column, 0);
  EXPECT_FALSE(kInitialCashSort.ascending);
}

}  // namespace

namespace {

// The shown orders use precomputed keys; they must give exactly the order of a
// stable sort by the three-way comparisons, for every column and direction.
template <typename Record, typename Compare>
std::vector<std::size_t> referenceOrder(const std::vector<Record>& records, SortState state,
                                        Compare compare) {
  std::vector<std::size_t> order(records.size());
  // Starting from 0, 1, 2 and so on makes the stable sort leave equal records in record order.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int c = compare(records[a], records[b], state.column);
    // Descending asks for c > 0 instead of reversing an ascending result. Equal records give false
    // both ways, so they keep their order; a reversal would turn them round.
    return state.ascending ? c < 0 : c > 0;
  });
  return order;
}

// Small deterministic pseudo-random values with many ties, NaNs, signed zeros,
// infinities, empty and non-ASCII texts and odd date fields.
struct Values {
  std::uint32_t seed = 12345;
  // Steps a linear congruential generator; the unsigned arithmetic wraps at 32 bits by definition,
  // so the sequence is the same on each run. The comma discards the new seed as a result and
  // returns a number from 0 to 999 taken from above its low 8 bits, which vary least. The first
  // call leaves 3554416254 in seed and returns 438.
  std::uint32_t next() { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000; }
  double number() {
    const double pool[] = {0.0, -0.0, 1.5, -1.5, kNaN, -kNaN, kInf, -kInf, 1e-300, 3, -3, 1e300};
    return pool[next() % 12];
  }
  std::u16string text() {
    // U+1F600 and U+E000 are here together because their order depends on the method: by code
    // units the surrogate pair comes first, by code points it comes last.
    const char16_t* pool[] = {u"", u"A", u"a", u"AB", u"Ą", u"\U0001F600", u"\uE000", u"ABC"};
    return pool[next() % 8];
  }
  std::int32_t field() {
    // The extremes of the type are included because a key that treated the field as unsigned, or a
    // comparison by subtraction, would misplace them.
    const std::int32_t pool[] = {0,
                                 1,
                                 12,
                                 -1,
                                 2024,
                                 std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    return pool[next() % 7];
  }
};

TEST(ShownOrder, AgreesWithAStableSortByTheComparisons) {
  Values v;
  // With 300 records and pools of at most 12 values, repeats are certain in each column, so
  // stability is tested along with the order.
  std::vector<SymbolSummary> symbols(300);
  for (SymbolSummary& s : symbols) {
    // A braced list evaluates its elements from left to right, so the generator hands out its
    // values in the same sequence everywhere.
    s = {v.text(),   v.field(),  v.number(), v.number(),
         v.number(), v.number(), v.number(), v.number()};
  }
  std::vector<ClosedPosition> trades(300);
  for (ClosedPosition& t : trades) {
    t = {v.field(),  v.field(),  v.field(),  v.text(),  v.text(),
         v.number(), v.number(), v.number(), v.number()};
  }
  std::vector<CashOperation> cash(300);
  for (CashOperation& c : cash)
    c = {v.field(), v.field(), v.field(), v.text(), v.text(), v.number()};
  // Columns -1 and 8 lie outside all three tables, and the trade and cash tables end sooner still.
  // There both sides must return the record order.
  for (std::int32_t column = -1; column <= 8; ++column) {
    for (const bool ascending : {true, false}) {
      // Adds the column and the direction to the failure messages, since a mismatch by itself
      // prints only two long index lists.
      SCOPED_TRACE("column " + std::to_string(column) + (ascending ? " ascending" : " descending"));
      const SortState state{column, ascending};
      EXPECT_EQ(symbolOrder(symbols, state), referenceOrder(symbols, state, compareSymbols));
      EXPECT_EQ(tradeOrder(trades, state), referenceOrder(trades, state, compareTrades));
      EXPECT_EQ(cashOrder(cash, state), referenceOrder(cash, state, compareCashOps));
    }
  }
}

// Numbers whose every byte varies (any bit pattern, NaNs among them) and
// dates over the whole range of their fields: each byte of the keys counts.
TEST(ShownOrder, AgreesWithAStableSortOnValuesOfEveryBitPattern) {
  // The standard fixes the output of this engine for a given seed, and only plain remainders are
  // taken from it, so a failure can be repeated.
  std::mt19937_64 random(99);
  std::vector<ClosedPosition> trades(3000);
  for (ClosedPosition& t : trades) {
    // Reinterprets 64 random bits as a double. About one pattern in 2048 has the exponent of a
    // NaN, so a few appear among 3000 values.
    const auto anyNumber = [&] { return std::bit_cast<double>(random()); };
    // About a third of the fields fall in 0 to 3, so that years and months repeat and the next
    // date field has to decide. The others keep the low 32 bits of the draw, negative values
    // included.
    const auto anyField = [&] { return static_cast<std::int32_t>(random() % 3 == 0 ? random() % 4 : random()); };
    // Symbols differ only in a last unit from 0 to 39 and the type is the same throughout, which
    // forces many ties. About half of the commissions are 0.25 for the same reason.
    t = {anyField(), anyField(), anyField(), u"S" + std::u16string(1, static_cast<char16_t>(random() % 40)),
         u"T", anyNumber(), random() % 2 ? 0.25 : anyNumber(), anyNumber(), anyNumber()};
  }
  for (std::int32_t column = 0; column < 7; ++column) {
    for (const bool ascending : {true, false}) {
      SCOPED_TRACE("column " + std::to_string(column) + (ascending ? " ascending" : " descending"));
      const SortState state{column, ascending};
      EXPECT_EQ(tradeOrder(trades, state), referenceOrder(trades, state, compareTrades));
    }
  }
}

}  // namespace
