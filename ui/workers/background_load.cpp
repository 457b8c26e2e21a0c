// The load's worker thread and the hand-over of its result.
#include "ui/workers/background_load.h"

#include <system_error>
#include <thread>
#include <utility>

#include "statement/import.h"
#include "ui/tables/open_position_table.h"
#include "ui/decisions/portfolio_value.h"
#include "ui/decisions/year_list.h"

namespace {

// As the dialog's recalculation would compute it right after the load: all
// years, the automatic value as the field then reads it, the filter as it is.
void prepareFirstView(const LoadRequest& request, LoadedWorkbook& loaded) {
  const Statement& statement = loaded.statement;
  loaded.autoValue = estimatePortfolioValue(statement, 0);
  const PortfolioValueChoice choice = choosePortfolioValueOfText(
      statement, 0, request.filter, portfolioValueText(loaded.autoValue), loaded.autoValue);
  loaded.reportValue = choice.value;
  if (choice.replaced) loaded.autoValue = choice.value;
  computeReport(statement, loaded.reportValue, request.filter, 0, loaded.report);
  for (const TableId table : kSortedTables) {
    const auto index = static_cast<std::size_t>(table);
    loaded.orders[index] = sortTable(loaded.report, table, request.sorts[index]);
  }
  for (const TableId table : kMeasuredTables) {
    loaded.widestTexts[static_cast<std::size_t>(table)] = widestTextCandidates(statement, table);
  }
  loaded.openBaseOrder = openPositionBaseOrder(statement.openPositions);
  loaded.yearItems = yearListItems(statement);
}

void postProgress(LoadJob& job, int percent) {
  const std::lock_guard<std::mutex> lock(job.posting);
  if (!job.windowGone) {
    PostMessageW(job.window, WM_LOAD_PROGRESS, static_cast<WPARAM>(percent),
                 static_cast<LPARAM>(job.ticket));
  }
}

// A dropped load, or one whose window went, frees its result here.
void deliver(std::unique_ptr<LoadResult> result) {
  LoadJob& job = *result->job;
  const std::lock_guard<std::mutex> lock(job.posting);
  if (job.cancelled || job.windowGone) return;
  if (PostMessageW(job.window, WM_LOAD_DONE, 0, reinterpret_cast<LPARAM>(result.get()))) {
    (void)result.release();  // the window's now
  }
}

void runLoad(std::shared_ptr<LoadJob> job) {
  auto result = std::make_unique<LoadResult>();
  result->job = job;
  int lastPercent = 0;  // the dialog shows 0 % when it starts the load
  const ImportProgress progress = [&](int percent) {
    if (job->cancelled) return false;
    if (percent != lastPercent) postProgress(*job, percent);
    lastPercent = percent;
    return true;
  };
  LoadedWorkbook& loaded = result->workbook;
  loaded.statement = loadStatement(job->request.path, progress);
  if (isLoaded(loaded.statement) && !job->cancelled) {
    try {
      prepareFirstView(job->request, loaded);
    } catch (const std::exception&) {
      // Out of memory after the import: the file cannot be shown.
      loaded = LoadedWorkbook{};
      loaded.statement = loadStatement(std::vector<std::uint8_t>{});
    }
  }
  deliver(std::move(result));
}

}  // namespace

void startLoad(const std::shared_ptr<LoadJob>& job) {
  try {
    std::thread(runLoad, job).detach();
  } catch (const std::system_error&) {
    runLoad(job);
  }
}

void freeBeside(Statement replaced) {
  try {
    std::thread([old = std::move(replaced)]() mutable { old = Statement{}; }).detach();
  } catch (const std::system_error&) {
    // No thread: freed here when `replaced` goes.
  }
}

std::unique_ptr<LoadResult> takeLoadResult(LPARAM lParam) {
  return std::unique_ptr<LoadResult>(reinterpret_cast<LoadResult*>(lParam));
}

void abandonLoads(HWND window, LoadJob* current) {
  if (current != nullptr) {
    current->cancelled = true;
    const std::lock_guard<std::mutex> lock(current->posting);
    current->windowGone = true;
  }
  MSG message;
  while (PeekMessageW(&message, window, WM_LOAD_DONE, WM_LOAD_DONE, PM_REMOVE)) {
    (void)takeLoadResult(message.lParam);
  }
}
