// Several workbooks imported on threads: each as read alone, one progress, the failed file named, a stop heard.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "statement/import.h"
#include "support/xlsx_builder.h"
#include "text/unicode.h"
#include "ui/workers/parallel_imports.h"

namespace {

// Runs importFiles over copies of the sample export and over files that cannot be read, with
// varying thread counts. Results are compared with a plain loadStatement of the same file, matched
// by position in the path list. The progress callback is shared by the whole import, and its
// return value decides whether the work goes on.
std::u16string samplePath() {
  return utf8ToWide(std::string(TAVREN_SOURCE_DIR) + "/examples/sample-export.xlsx");
}

// Writes the file anew on each call, so it exists before the import starts. Its text is no zip
// archive, which makes opening it as a workbook fail, unlike the missing file, which is not there
// at all.
std::u16string brokenPath() {
  const std::string path = testTempPath("broken.xlsx");
  writeTextToFile(path, "no archive at all");
  return utf8ToWide(path);
}

// The size checks guard the indexing below. A failed ASSERT leaves only this helper, not the test
// that called it, so the caller's loop goes on with the next statement.
void expectSameRecords(const Statement& a, const Statement& b) {
  ASSERT_EQ(a.closedPositions.size(), b.closedPositions.size());
  ASSERT_EQ(a.cashOperations.size(), b.cashOperations.size());
  for (std::size_t i = 0; i < a.closedPositions.size(); ++i) {
    EXPECT_EQ(a.closedPositions[i].symbol, b.closedPositions[i].symbol);
    EXPECT_EQ(a.closedPositions[i].netPnl, b.closedPositions[i].netPnl);
  }
  for (std::size_t i = 0; i < a.cashOperations.size(); ++i) {
    EXPECT_EQ(a.cashOperations[i].amount, b.cashOperations[i].amount);
  }
  EXPECT_EQ(a.openPositions.size(), b.openPositions.size());
  EXPECT_EQ(a.balance, b.balance);
}

TEST(ParallelImports, EveryFileAsReadAloneWhateverTheThreads) {
  const Statement alone = loadStatement(samplePath());
  ASSERT_TRUE(isLoaded(alone));
  const std::vector<std::u16string> paths(5, samplePath());
  // The counts run from one thread to more threads than the five files, and 0 must work too.
  for (const unsigned threads : {1u, 2u, 8u, 0u}) {
    const ImportedFiles imported = importFiles(paths, {}, threads);
    EXPECT_FALSE(imported.failed.has_value()) << threads;
    ASSERT_EQ(imported.statements.size(), paths.size());
    for (const Statement& statement : imported.statements) expectSameRecords(statement, alone);
  }
}

TEST(ParallelImports, OneProgressThatEndsAtTheWhole) {
  std::vector<int> heard;
  // The vector has no lock of its own, so overlapping calls would be a data race. Returning true
  // lets the import continue.
  const ImportProgress progress = [&](int percent) {
    heard.push_back(percent);  // calls come one at a time
    return true;
  };
  const ImportedFiles imported = importFiles(std::vector<std::u16string>(3, samplePath()), progress, 3);
  EXPECT_FALSE(imported.failed.has_value());
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 100);
  // Repeated values are allowed, but the percentage may not fall when another file reports.
  for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_LE(heard[i - 1], heard[i]);
}

TEST(ParallelImports, TheFileThatFailsIsNamed) {
  const std::u16string good = samplePath();
  const std::u16string missing = utf8ToWide(testTempPath("nie-ma.xlsx"));
  // Each case pairs the paths with the index of the one that must be reported, at the start,
  // middle or end of its list.
  const struct {
    std::vector<std::u16string> paths;
    std::size_t failed;
  } cases[] = {
      {{good, missing, good}, 1},
      {{missing}, 0},
      {{good, good, brokenPath()}, 2},
  };
  for (const auto& c : cases) {
    for (const unsigned threads : {1u, 4u}) {
      const ImportedFiles imported = importFiles(c.paths, {}, threads);
      EXPECT_EQ(imported.failed, c.failed) << threads;
      // The failed file still has its slot in statements, so indices match the paths; the check
      // keeps the next line within bounds.
      ASSERT_LT(c.failed, imported.statements.size());
      EXPECT_FALSE(isLoaded(imported.statements[c.failed]));
    }
  }
}

TEST(ParallelImports, AStopEndsThemAll) {
  const ImportProgress stop = [](int) { return false; };
  const ImportedFiles imported = importFiles(std::vector<std::u16string>(4, samplePath()), stop, 2);
  // A stop also sets failed, though no file is at fault. Which index it holds is left open, as
  // threads may stop in any order.
  ASSERT_TRUE(imported.failed.has_value());
  for (const Statement& statement : imported.statements) EXPECT_FALSE(isLoaded(statement));
}

TEST(ParallelImports, NoFileIsNoWork) {
  const ImportedFiles imported = importFiles({}, {}, 4);
  EXPECT_TRUE(imported.statements.empty());
  EXPECT_FALSE(imported.failed.has_value());
}

}  // namespace
