// The three owner-data tables of a big account: a fill, a column click, the widths and a page of texts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/record_rows.h"
#include "ui/tables/column_widths.h"
#include "ui/tables/sorted_table.h"
#include "ui/tables/table_builders.h"
#include "ui/tables/table_columns.h"

// The account holds 100,000 closed positions and cash operations; a fill makes the shown order. The
// references format every cell once per fill (into one buffer, or a vector of strings per row).

namespace {

// Times sorting, cell formatting and column sizing for tables over one generated report, which is
// built once and shared read-only by the benchmarks. A SortedTable holds an order and its cell
// texts are made on request, whereas the reference runs format every cell first. Widths come from
// a simple arithmetic text measure, so no font or window takes part. What is built before a timed
// loop is left out of the result, and what is built inside it counts.
constexpr int kRows = 100000;

std::u16string symbolName(int index) {
  static const char16_t* const kNames[] = {
      u"AAPL.US", u"MSFT.US", u"NVDA.US", u"AMZN.US", u"GOOGL.US", u"META.US", u"TSLA.US",
      u"PKN.PL",  u"PKO.PL",  u"PZU.PL",  u"KGH.PL",  u"CDR.PL",   u"ALE.PL",  u"DAX",
      u"US500",   u"EURUSD",  u"GOLD",    u"OIL.WTI", u"SAP.DE",   u"ASML.NL"};
  // Index 45 takes name 5 and letter 45 / 20 = 2, giving META.USC; index 520 wraps round to the
  // symbol of index 0.
  std::u16string name = kNames[index % 20];
  name += static_cast<char16_t>(u'A' + (index / 20) % 26);  // 520 symbols
  return name;
}

const Report& bigReport() {
  static const Report report = [] {
    Report r;
    r.valid = true;
    r.trades.reserve(kRows);
    r.cashOps.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
      ClosedPosition p;
      p.year = 2014 + i / 10000;
      p.month = 1 + (i / 7) % 12;
      p.day = 1 + (i / 3) % 28;
      p.symbol = symbolName(i * 7 + i / 13);
      p.type = (i % 2) ? u"BUY" : u"SELL";
      // 37 and 200001 share no factor, so all 100,000 gross values differ, between -37,000 and
      // 37,000, and a sort on them meets no ties.
      p.grossPnl = ((i * 37) % 200001 - 100000) * 0.37;
      p.commission = -((i % 17) * 0.11);
      p.swap = ((i % 5) - 2) * 0.05;
      p.netPnl = (p.grossPnl + p.commission) + p.swap;
      r.trades.push_back(p);
      CashOperation c;
      c.year = p.year;
      c.month = p.month;
      c.day = 1 + i % 28;
      c.type = (i % 3) ? u"Deposit" : u"Withdrawal";
      // Only every fifth operation has a symbol, so a sort by symbol meets 80,000 equal empty
      // keys.
      c.symbol = (i % 5) ? u"" : symbolName(i);
      // Amounts repeat after 20,001 rows, so equal ones occur; the sign does not follow the type
      // chosen above.
      c.amount = ((i * 13) % 20001 - 10000) * 2.5;
      r.cashOps.push_back(c);
    }
    // Must match the number of distinct names symbolName can make: indexes 0 to 519 give each
    // symbol exactly once. The figures are made up, not summed from the trades.
    for (int i = 0; i < 520; ++i) {
      SymbolSummary s;
      s.symbol = symbolName(i);
      s.trades = i * 3;
      s.net = (i % 41 - 20) * 1234.5;
      s.total = s.net + i;
      r.symbols.push_back(s);
    }
    return r;
  }();
  return report;
}

// Average character widths of a 9 pt UI font; digits share one advance.
int measureText(std::u16string_view text) {
  int width = 0;
  // A text such as "1 234" measures 7 + 3 + 7 + 7 + 7 = 31.
  for (const char16_t c : text) width += (c >= u'0' && c <= u'9') ? 7 : (c == u' ' ? 3 : 6);
  return width;
}

// A fill of the owner-data list: only the shown order.
void BM_TradeTableSort(benchmark::State& state) {
  const Report& r = bigReport();
  for (auto _ : state) {
    SortedTable table = sortTable(r, TableId::Trades, kInitialTradeSort);
    benchmark::DoNotOptimize(table.order.data());
  }
}
BENCHMARK(BM_TradeTableSort)->Unit(benchmark::kMillisecond);

// The other way: every cell formatted once per fill into one buffer.
void BM_TradeRowsFormattedReference(benchmark::State& state) {
  const Report& r = bigReport();
  for (auto _ : state) {
    TableRows rows = buildTradeRows(r, kInitialTradeSort);
    benchmark::DoNotOptimize(rows.text.data());
  }
}
BENCHMARK(BM_TradeRowsFormattedReference)->Unit(benchmark::kMillisecond);

// And with a vector of strings per row.
struct NestedRow {
  // One string per column, in a separately allocated vector for every row; that allocation is the
  // cost this layout is here to show.
  std::vector<std::u16string> cells;
  RowKind kind;
};

void BM_TradeRowsNestedReference(benchmark::State& state) {
  const Report& r = bigReport();
  for (auto _ : state) {
    const std::vector<std::size_t> order = tradeOrder(r.trades, kInitialTradeSort);
    std::vector<NestedRow> rows;
    rows.reserve(order.size());
    // The order holds indexes into r.trades, so rows come out sorted while the trades stay where
    // they are.
    for (const std::size_t i : order) {
      std::vector<std::u16string> cells;
      for (std::size_t column = 0; column < 7; ++column)
        cells.push_back(tradeCellText(r.trades[i], column));
      rows.push_back({std::move(cells), tradeRowKind(r.trades[i])});
    }
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_TradeRowsNestedReference)->Unit(benchmark::kMillisecond);

// What one repaint asks for: a page of 40 rows, every column.
void BM_TradePageServe(benchmark::State& state) {
  const Report& r = bigReport();
  // Sorted once before the loop, so only the making of the cell texts is timed.
  const SortedTable table = sortTable(r, TableId::Trades, kInitialTradeSort);
  std::size_t first = 0;
  for (auto _ : state) {
    std::size_t length = 0;
    for (std::size_t row = first; row < first + 40; ++row) {
      for (std::size_t column = 0; column < 7; ++column)
        length += cellText(r, table, row, column).size();
    }
    // Moves on a page each time, so the runs do not keep serving the same rows. The remainder
    // keeps first + 39 inside the table: with 100,000 rows the last start is 99,920, after which
    // 99,960 % 99,960 returns to 0. The table must have more than 40 rows.
    first = (first + 40) % (rowCount(table) - 40);
    benchmark::DoNotOptimize(length);
  }
}
BENCHMARK(BM_TradePageServe)->Unit(benchmark::kMicrosecond);

// A column click. Arg = column.
void BM_TradeColumnClick(benchmark::State& state) {
  const Report& r = bigReport();
  const auto column = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    SortedTable table = sortTable(r, TableId::Trades, {column, true});
    benchmark::DoNotOptimize(table.order.data());
  }
}
// DenseRange includes both ends, so this makes seven runs, one for each column the page loop above
// reads.
BENCHMARK(BM_TradeColumnClick)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_CashColumnClick(benchmark::State& state) {
  const Report& r = bigReport();
  const auto column = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    SortedTable table = sortTable(r, TableId::CashFlows, {column, true});
    benchmark::DoNotOptimize(table.order.data());
  }
}
BENCHMARK(BM_CashColumnClick)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_TradeWidthsFromReport(benchmark::State& state) {
  const Report& r = bigReport();
  std::int64_t calls = 0;
  // Captures calls by reference, so the count grows over all iterations of the run.
  const TextMeasure measure{[&](std::u16string_view text) {
                              ++calls;
                              return measureText(text);
                            },
                            12, 12};
  for (auto _ : state) {
    std::vector<int> widths = autoSizeWidths(r, TableId::Trades, measure);
    benchmark::DoNotOptimize(widths.data());
  }
  // kAvgIterations divides the total by the iterations: 1,500 calls in 3 iterations are shown as
  // 500.
  state.counters["measures"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TradeWidthsFromReport)->Unit(benchmark::kMillisecond);

void BM_TradeWidthsFromFormattedRowsReference(benchmark::State& state) {
  const Report& r = bigReport();
  // Formatted before the loop, so this times the measuring alone; the formatting is timed in
  // BM_TradeRowsFormattedReference.
  const TableRows rows = buildTradeRows(r, kInitialTradeSort);
  const TextMeasure measure{measureText, 12, 12};
  for (auto _ : state) {
    std::vector<int> widths = autoSizeWidths(tableColumns(TableId::Trades), rows, measure);
    benchmark::DoNotOptimize(widths.data());
  }
}
BENCHMARK(BM_TradeWidthsFromFormattedRowsReference)->Unit(benchmark::kMillisecond);

// What one recalculation costs the three owner-data tables: orders and widths.
void BM_SortedTablesRefill(benchmark::State& state) {
  const Report& r = bigReport();
  const TextMeasure measure{measureText, 12, 12};
  for (auto _ : state) {
    for (const TableId table : {TableId::Symbols, TableId::Trades, TableId::CashFlows}) {
      // The temporary table lives until the end of the full expression, so the pointer is still
      // valid inside DoNotOptimize. Sorting and freeing both fall into the timing.
      benchmark::DoNotOptimize(sortTable(r, table, {0, false}).order.data());
      benchmark::DoNotOptimize(autoSizeWidths(r, table, measure).data());
    }
  }
}
BENCHMARK(BM_SortedTablesRefill)->Unit(benchmark::kMillisecond);

// The same with every cell formatted once per fill.
void BM_SortedTablesRefillFormattedReference(benchmark::State& state) {
  const Report& r = bigReport();
  const TextMeasure measure{measureText, 12, 12};
  for (auto _ : state) {
    // Built inside the loop, unlike in the widths reference above, because a refill pays for the
    // formatting each time. All three row sets stay alive until the iteration ends.
    const TableRows symbols = buildSymbolRows(r, kInitialSymbolSort);
    const TableRows trades = buildTradeRows(r, kInitialTradeSort);
    const TableRows cash = buildCashRows(r, kInitialCashSort);
    benchmark::DoNotOptimize(
        autoSizeWidths(tableColumns(TableId::Symbols), symbols, measure).data());
    benchmark::DoNotOptimize(autoSizeWidths(tableColumns(TableId::Trades), trades, measure).data());
    benchmark::DoNotOptimize(
        autoSizeWidths(tableColumns(TableId::CashFlows), cash, measure).data());
  }
}
BENCHMARK(BM_SortedTablesRefillFormattedReference)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
