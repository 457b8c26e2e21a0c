// A set of workbooks loaded on worker threads: each file's statement in its place, one progress, one stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "statement/load_exports.h"
#include "support/statement_readings.h"
#include "support/xlsx_builder.h"

namespace {

// Loads a set of small workbooks through loadExports and checks where each statement lands, the
// progress told and the stop. The workbooks differ in one figure, the deposit, so a statement put
// in the wrong place shows a wrong amount. Both tests start from the same list of five sources,
// whose fourth has no file behind it: the first test keeps that gap as its failure, the second
// removes it.
std::vector<std::uint8_t> workbookOf(int deposit) {
  return buildWorkbook({{"CASH OPERATION HISTORY",
                         {{sharedCell("ID"), sharedCell("Type"), sharedCell("Time"), sharedCell("Amount")},
                          {numberCell(1), sharedCell("deposit"), numberCell(45000), numberCell(deposit)}}}});
}

std::vector<ExportSource> sourcesWithOneMissing() {
  std::vector<ExportSource> sources;
  for (int i = 0; i < 5; ++i) {
    const std::string path = testTempPath("set-" + std::to_string(i) + ".xlsx");
    // Index 3 is listed but not written, so one source fails to load; the others hold deposits of
    // 100, 200, 300 and 500.
    if (i != 3) {
      EXPECT_TRUE(writeBytesToFile(path, workbookOf(100 * (i + 1))));
    }
    sources.push_back({u"set.xlsx", pathFromUtf8(path)});
  }
  return sources;
}

TEST(LoadExports, GivesEachFilesStatementInItsPlaceOnAnyNumberOfThreads) {
  const std::vector<ExportSource> sources = sourcesWithOneMissing();
  for (const unsigned threads : {1u, 2u, 5u, 0u}) {
    const std::vector<ExportFile> files = loadExports(sources, ImportOptions{}, threads);
    ASSERT_EQ(files.size(), sources.size());
    EXPECT_EQ(firstFailedExport(files), 3u) << threads;
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (i == 3) continue;
      EXPECT_EQ(describeStatement(files[i].statement), describeStatement(loadStatement(workbookOf(100 * static_cast<int>(i + 1)))))
          << threads << " " << i;
    }
  }
}

TEST(LoadExports, TellsOneRisingShareAndStopsEveryFileWhenAsked) {
  std::vector<ExportSource> sources = sourcesWithOneMissing();
  // With the gap gone nothing fails, and firstFailedExport then gives the size of the list.
  sources.erase(sources.begin() + 3);
  std::mutex lock;
  std::vector<int> told;
  const std::vector<ExportFile> files = loadExports(sources, ImportOptions{}, 4, [&](int percent) {
    // The lock lets several threads append; the order checked below is the order in which the
    // calls got it.
    const std::lock_guard<std::mutex> guard(lock);
    told.push_back(percent);
    return true;
  });
  EXPECT_EQ(firstFailedExport(files), files.size());
  ASSERT_FALSE(told.empty());
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_EQ(told.back(), 100);

  const std::vector<ExportFile> stopped = loadExports(sources, ImportOptions{}, 4, [](int) { return false; });
  for (const ExportFile& file : stopped) EXPECT_EQ(file.statement.fault, ReadFault::Stopped);
}

}  // namespace
