// The load's worker thread and the hand-over of its result.
#include "ui/workers/background_load.h"

#include <exception>
#include <utility>
#include <vector>

#include "statement/import.h"
#include "statement/load_exports.h"
#include "ui/decisions/portfolio_view.h"
#include "ui/decisions/set_rates.h"
#include "xlsx/read_whole_file.h"

namespace {

// One file is read as it is; several are joined into one portfolio, whose
// accounts the tables name. The portfolio stays for the rates it awaits.
void joinFiles(std::vector<ExportFile> files, LoadResult& result) {
  LoadedWorkbook& loaded = result.workbook;
  if (files.size() == 1) {
    loaded.statement = std::move(files.front().statement);
    return;
  }
  auto portfolio = std::make_shared<Portfolio>(joinExports(std::move(files)));
  PortfolioView view = portfolioView(*portfolio);
  loaded.statement = std::move(view.statement);
  loaded.accountNames = std::move(view.accountNames);
  loaded.setNote = std::move(view.note);
  if (!setRatesToFetch(*portfolio).empty()) result.portfolio = std::move(portfolio);
}

void runLoad(std::shared_ptr<LoadJob> job) {
  auto result = std::make_unique<LoadResult>();
  result->job = job;
  int lastPercent = 0;  // the dialog shows 0 % when it starts the load
  const ImportProgress progress = [&](int percent) {
    if (job->run.cancelled) return false;
    if (percent != lastPercent) postShareDone(job->run, WM_LOAD_PROGRESS, percent);
    lastPercent = percent;
    return true;
  };
  LoadedWorkbook& loaded = result->workbook;
  std::vector<ExportSource> sources;
  for (const std::u16string& path : job->request.paths) sources.push_back({path, pathFromText(path)});
  std::vector<ExportFile> files = loadExports(sources, ImportOptions{}, 0, progress);
  const std::size_t failed = firstFailedExport(files);
  if (failed < files.size()) {
    result->failedFile = failed;
    loaded.statement = std::move(files[failed].statement);
  } else if (!files.empty() && !job->run.cancelled) {
    try {
      joinFiles(std::move(files), *result);
    } catch (const std::exception&) {
      loaded = LoadedWorkbook{};  // the files were read but cannot be joined
      result->portfolio.reset();
      loaded.statement = failedStatement(ReadFault::OutOfMemory);
    }
  }
  if (isLoaded(loaded.statement) && !job->run.cancelled) {
    prepareFirstView(job->request, loaded);
    // "Rachunek" is as wide as the longest name.
    if (!loaded.accountNames.empty()) {
      for (const TableId table : kMeasuredTables) {
        loaded.widestTexts[static_cast<std::size_t>(table)].push_back(loaded.accountNames);
      }
    }
  }
  deliverResult(job->run, WM_LOAD_DONE, std::move(result));
}

}  // namespace

void startLoad(const std::shared_ptr<LoadJob>& job) {
  startWorker([job] { runLoad(job); });
}
