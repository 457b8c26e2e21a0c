// computeReport on a large synthetic statement, against copying its two record vectors as every report does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report.h"

namespace {

// Times computeReport over one deterministic statement and sets it against plainly copying the
// same records. Most runs share a single statement, built on first use and only read afterwards;
// the many-symbol runs build their own before timing starts. Each timed iteration fills a fresh
// Report and hands one result to DoNotOptimize, so the work cannot be dropped. Record counts turn
// the times into items per second.
constexpr int kPositions = 100000;
constexpr int kCashOperations = 10000;
constexpr int kSymbols = 20;
constexpr int kYears = 10;

std::u16string symbolName(int index) {
  static const char16_t* const kNames[kSymbols] = {
      u"AAPL.US", u"MSFT.US", u"NVDA.US", u"AMZN.US", u"GOOGL.US", u"META.US", u"TSLA.US",
      u"PKN.PL",  u"PKO.PL",  u"PZU.PL",  u"KGH.PL",  u"CDR.PL",   u"ALE.PL",  u"DAX",
      u"US500",   u"EURUSD",  u"GOLD",    u"OIL.WTI", u"SAP.DE",   u"ASML.NL"};
  return kNames[index % kSymbols];
}

Statement makeStatement() {
  Statement s;
  s.fault = ReadFault::None;
  s.closedPositions.reserve(kPositions);
  for (int i = 0; i < kPositions; ++i) {
    ClosedPosition p;
    // Integer division gives each year from 2014 to 2023 a run of 10,000 positions: i = 59999
    // gives 2014 + 599990 / 100000 = 2019.
    p.year = 2014 + (i * kYears) / kPositions;
    p.month = 1 + (i / 7) % 12;
    // Days stop at 28, so the date exists in every month, February included.
    p.day = 1 + (i / 3) % 28;
    p.symbol = symbolName(i * 7 + i / 13);
    p.type = (i % 2) ? u"BUY" : u"SELL";
    p.grossPnl = ((i * 37) % 2001 - 1000) * 0.37;
    p.commission = -((i % 17) * 0.11);
    p.swap = ((i % 5) - 2) * 0.05;
    // For i = 1 the parts are -963 * 0.37 = -356.31, -0.11 and -0.05, so the net is -356.47.
    p.netPnl = (p.grossPnl + p.commission) + p.swap;
    s.closedPositions.push_back(std::move(p));
  }
  static const char16_t* const kTypes[] = {u"deposit", u"withdrawal", u"DIVIDENT",
                                           u"Withholding Tax", u"Free-funds Interest",
                                           u"Free-funds Interest Tax", u"Stock purchase"};
  s.cashOperations.reserve(kCashOperations);
  for (int i = 0; i < kCashOperations; ++i) {
    CashOperation c;
    c.year = 2014 + (i * kYears) / kCashOperations;
    c.month = 1 + (i / 5) % 12;
    c.day = 1 + i % 28;
    const int kind = i % 7;
    c.type = kTypes[kind];
    // Kinds index kTypes, so reordering that array changes which operations carry a symbol here
    // and which are negative below.
    if (kind == 2 || kind == 3 || kind == 6) c.symbol = symbolName(i);
    // Kinds 1, 3 and 5 run from -1.5 to -450, the others from 2.5 to 1250; i = 8 is kind 1 and
    // gives -9 * 1.5 = -13.5.
    c.amount = kind == 1 || kind == 3 || kind == 5 ? -(1 + i % 300) * 1.5 : (1 + i % 500) * 2.5;
    s.cashOperations.push_back(std::move(c));
  }
  return s;
}

const Statement& statement() {
  // Callers take the reference before their timed loop, so the one-time construction is not
  // measured.
  static const Statement s = makeStatement();
  return s;
}

void BM_CopyRecordVectors(benchmark::State& state) {
  const Statement& s = statement();
  for (auto _ : state) {
    // Both copies die at the end of the iteration, so freeing them is timed along with allocating
    // and copying.
    std::vector<ClosedPosition> positions = s.closedPositions;
    std::vector<CashOperation> operations = s.cashOperations;
    benchmark::DoNotOptimize(positions.data());
    benchmark::DoNotOptimize(operations.data());
  }
  state.SetItemsProcessed(state.iterations() * (kPositions + kCashOperations));
}

// One report per iteration; without a portfolio value no return is computed,
// which leaves the rest of the report alone.
void BM_ComputeReport(benchmark::State& state, double portfolioValue,
                      std::u16string_view symbolFilter, std::int32_t year) {
  const Statement& s = statement();
  for (auto _ : state) {
    Report report;
    computeReport(s, portfolioValue, symbolFilter, year, report);
    benchmark::DoNotOptimize(report.totalProfit);
  }
  state.SetItemsProcessed(state.iterations() * (kPositions + kCashOperations));
}

// The business days of the statement's years at made-up rates, as a foreign
// account's report converts its tax amounts at.
RateTable businessDayRates() {
  RateTable table;
  const CalendarDate first{2013, 12, 1};
  const std::int32_t firstDay = julianDay(first.year, first.month, first.day);
  // Eleven spans of 366 days from December 2013 reach past the end of 2023, the last year of the
  // statement. Days are appended in ascending date order.
  for (std::int32_t day = firstDay; day < firstDay + 366 * (kYears + 1); ++day) {
    if ((day + 1) % 7 == 0 || (day + 1) % 7 == 6) continue;  // Sunday, Saturday
    // Rates run from 4.0000 to 4.0999 and depend only on the day number, so runs are repeatable.
    table.days.push_back({dateOfJulianDay(day), 4 + (day % 1000) / 10000.0});
  }
  // Taken from the last day kept, since the loop may end on a skipped weekend day.
  table.checkedThrough = table.days.back().date;
  return table;
}

// The same report with its tax estimate in PLN: the price of the conversion.
void BM_ComputeReportInPln(benchmark::State& state, double portfolioValue,
                           std::u16string_view symbolFilter, std::int32_t year) {
  const Statement& s = statement();
  // Built outside the loop, so only the report and its conversions are timed, not the making of
  // the table.
  const RateTable rates = businessDayRates();
  for (auto _ : state) {
    Report report;
    computeReport(s, portfolioValue, symbolFilter, year, rates, report);
    benchmark::DoNotOptimize(report.tax.totalTax);
  }
  state.SetItemsProcessed(state.iterations() * (kPositions + kCashOperations));
}

// One position for each of 80,000 symbols of one length: symbols told apart
// only by characters in their middle (numbered inside fixed ends, as long
// instrument names are) against symbols whose first and last characters
// differ. The symbol lookup should cost the same for both.
constexpr int kManySymbols = 80000;

Statement manySymbols(bool numberedInside) {
  Statement s;
  s.fault = ReadFault::None;
  for (int i = 0; i < kManySymbols; ++i) {
    char name[32];
    if (numberedInside) {
      std::snprintf(name, sizeof name, "AAAA%07dZZZZ", i);
    } else {
      // Both formats give 15 characters, and the two numbers together stay unique: i = 12345
      // becomes 2345AAAZZZZ0001 here and AAAA0012345ZZZZ above.
      std::snprintf(name, sizeof name, "%04dAAAZZZZ%04d", i % 10000, i / 10000);
    }
    ClosedPosition p;
    p.year = 2020;
    p.month = 1;
    p.day = 1;
    p.symbol = std::u16string(name, name + std::strlen(name));
    p.netPnl = i;
    s.closedPositions.push_back(std::move(p));
  }
  return s;
}

void BM_ComputeReportManySymbols(benchmark::State& state, bool numberedInside) {
  const Statement s = manySymbols(numberedInside);
  for (auto _ : state) {
    Report report;
    computeReport(s, 0.0, u"", 0, report);
    // Every generated symbol is distinct, so a different count means that the lookup joined or
    // lost some, and the time would not be comparable.
    if (report.symbols.size() != static_cast<std::size_t>(kManySymbols))
      state.SkipWithError("symbols merged");
    benchmark::DoNotOptimize(report.totalProfit);
  }
  state.SetItemsProcessed(state.iterations() * kManySymbols);
}

}  // namespace

BENCHMARK_CAPTURE(BM_ComputeReportManySymbols, NumberedInside, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeReportManySymbols, EndsDiffer, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyRecordVectors)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeReport, AllYears, 250000.0, u"", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeReport, AllYearsNoValue, 0.0, u"", 0)->Unit(benchmark::kMillisecond);
// The filter is lower case while the symbols are upper case; PL occurs in seven of the twenty
// names, six ending in .PL and AAPL.US.
BENCHMARK_CAPTURE(BM_ComputeReport, SymbolFilter, 250000.0, u"pl", 0)->Unit(benchmark::kMillisecond);
// 2019 covers 10,000 positions and 1,000 cash operations, yet the item rate still counts all
// 110,000 records, so compare times here.
BENCHMARK_CAPTURE(BM_ComputeReport, OneYear, 250000.0, u"", 2019)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeReportInPln, AllYears, 250000.0, u"", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputeReportInPln, OneYear, 250000.0, u"", 2019)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
