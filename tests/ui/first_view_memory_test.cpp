// A load's first view when memory runs out after the import: the fault says so, and nothing half-made stays.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "statement/read_fault_text.h"
#include "ui/decisions/first_view.h"

// This test's own allocator: armed, it refuses the next allocation, as a full
// memory would. Only this executable uses it.
namespace {
std::atomic<bool> refuseNextAllocation{false};
}  // namespace

void* operator new(std::size_t size) {
  if (refuseNextAllocation.exchange(false)) throw std::bad_alloc();
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

Statement readStatement() {
  Statement statement;
  statement.fault = ReadFault::None;
  statement.closedPositions.push_back({2024, 3, 5, u"ABC.US", u"BUY", 120, -2, 0, 118});
  statement.cashOperations.push_back({2024, 1, 2, u"Deposit", u"", 1000});
  return statement;
}

TEST(FirstView, MemoryRunningOutAfterTheImportIsReportedAsSuch) {
  LoadedWorkbook loaded;
  loaded.statement = readStatement();
  refuseNextAllocation = true;
  prepareFirstView(LoadRequest{}, loaded);
  ASSERT_FALSE(refuseNextAllocation) << "the first view allocated nothing";
  EXPECT_FALSE(isLoaded(loaded.statement));
  EXPECT_EQ(loaded.statement.fault, ReadFault::OutOfMemory);
  EXPECT_EQ(statementError(loaded.statement), readFaultText(ReadFault::OutOfMemory));
  EXPECT_TRUE(loaded.statement.closedPositions.empty());
  EXPECT_TRUE(loaded.report.trades.empty());
  EXPECT_TRUE(loaded.yearItems.empty());
}

TEST(FirstView, WithMemoryEnoughTheStatementStays) {
  LoadedWorkbook loaded;
  loaded.statement = readStatement();
  prepareFirstView(LoadRequest{}, loaded);
  EXPECT_TRUE(isLoaded(loaded.statement));
  EXPECT_EQ(loaded.report.trades.size(), 1u);
  EXPECT_FALSE(loaded.yearItems.empty());
}

}  // namespace
