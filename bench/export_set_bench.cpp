// Loading four exports of different accounts on worker threads against one, and the join's time per record.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "statement/export_set.h"
#include "statement/load_exports.h"
#include "support/xlsx_builder.h"

// BM_FourAgainstOne loads one 100,000-position export, then four of different
// accounts at once (a thread each, at most the number of cores); its time is
// the four's, and the counters give both and their ratio (aim: at most 1.5 on
// four or more cores). BM_JoinOverlapping joins two exports of one account
// that share half their records, by the number of positions in each; the
// time per record (the complexity line) stays flat when the join is linear.

namespace {

constexpr int kPositions = 100000;
constexpr int kOperations = 10000;
constexpr double kFirstDay = 43831;  // 2020-01-01

const char* const kSymbols[] = {"AAPL.US", "MSFT.US", "CDR.PL", "PKN.PL", "US500", "DE40", "KGH.PL"};

std::vector<std::uint8_t> exportOf(int account) {
  TestSheet closed{"CLOSED POSITION HISTORY",
                   {{sharedCell("Account"), sharedCell(std::to_string(account))},
                    {sharedCell("Currency"), sharedCell("PLN")},
                    {},
                    {sharedCell("Position"), sharedCell("Symbol"), sharedCell("Type"), sharedCell("Close time"),
                     sharedCell("Gross P/L"), sharedCell("Commission"), sharedCell("Swap")}}};
  for (int i = 0; i < kPositions; ++i) {
    closed.rows.push_back({numberCell(1000000 + i), sharedCell(kSymbols[i % 7]), sharedCell(i % 2 ? "BUY" : "SELL"),
                           numberCell(kFirstDay + i * 0.02), numberCell(((i * 7919) % 20001 - 10000) * 0.0137),
                           numberCell(-0.01 * (i % 17)), numberCell(-0.001 * (i % 113))});
  }
  TestSheet cash{"CASH OPERATION HISTORY",
                 {{sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")}}};
  for (int i = 0; i < kOperations; ++i) {
    cash.rows.push_back({numberCell(300000000 + i), sharedCell(i % 3 ? "deposit" : "DIVIDENT"),
                         numberCell(kFirstDay + i * 0.2), numberCell(100 + i % 50)});
  }
  return buildWorkbook({{"OPEN POSITION 31122025", {}}, closed, cash});
}

const std::vector<ExportSource>& fourExports() {
  static const std::vector<ExportSource> sources = [] {
    std::vector<ExportSource> made;
    for (int account = 1; account <= 4; ++account) {
      const std::string path = testTempPath("export-" + std::to_string(account) + ".xlsx");
      writeBytesToFile(path, exportOf(account));
      made.push_back({u"export.xlsx", pathFromUtf8(path)});
    }
    return made;
  }();
  return sources;
}

double secondsOf(const std::vector<ExportSource>& sources) {
  const auto start = std::chrono::steady_clock::now();
  const std::vector<ExportFile> files = loadExports(sources, ImportOptions{});
  const Portfolio portfolio = joinExports(files);
  benchmark::DoNotOptimize(portfolio.accounts.data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FourAgainstOne(benchmark::State& state) {
  const std::vector<ExportSource>& four = fourExports();
  const std::vector<ExportSource> one = {four.front()};
  double oneTotal = 0;
  double fourTotal = 0;
  for (auto _ : state) {
    const double oneSeconds = secondsOf(one);
    const double fourSeconds = secondsOf(four);
    oneTotal += oneSeconds;
    fourTotal += fourSeconds;
    state.SetIterationTime(fourSeconds);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["one_s"] = oneTotal / runs;
  state.counters["four_s"] = fourTotal / runs;
  state.counters["four/one"] = fourTotal / oneTotal;
  state.counters["cores"] = std::thread::hardware_concurrency();
}
BENCHMARK(BM_FourAgainstOne)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

Statement exportOfRecords(std::int64_t first, std::int64_t count) {
  Statement statement;
  statement.fault = ReadFault::None;
  statement.accountNumber = u"111";
  for (std::int64_t i = first; i < first + count; ++i) {
    ClosedPosition position;
    position.year = 2020 + static_cast<std::int32_t>(i / 100000);
    position.month = 1 + static_cast<std::int32_t>(i / 10000 % 12);
    position.day = 1;
    position.symbol = u"CDR.PL";
    position.netPnl = static_cast<double>(i % 97);
    position.number = i;
    position.numbered = true;
    statement.closedPositions.push_back(position);
  }
  return statement;
}

void BM_JoinOverlapping(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const Statement early = exportOfRecords(0, count);
  const Statement late = exportOfRecords(count / 2, count);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ExportFile> files = {{u"a.xlsx", early}, {u"b.xlsx", late}};
    state.ResumeTiming();
    const Portfolio portfolio = joinExports(std::move(files));
    benchmark::DoNotOptimize(portfolio.accounts.data());
  }
  state.SetComplexityN(count * 2);
}
BENCHMARK(BM_JoinOverlapping)->RangeMultiplier(4)->Range(25000, 1600000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The four accounts' records as one statement in time order, as the window
// shows a set: their copy and their ordering, without the load.
void BM_CombineFour(benchmark::State& state) {
  const Portfolio portfolio = joinExports(loadExports(fourExports(), ImportOptions{}));
  for (auto _ : state) {
    const Statement combined = combinedStatement(portfolio);
    benchmark::DoNotOptimize(combined.closedPositions.data());
  }
}
BENCHMARK(BM_CombineFour)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
