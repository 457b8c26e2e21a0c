// The load's worker thread and the hand-over of its result.
#include "ui/workers/background_load.h"

#include <utility>

#include "statement/import.h"

namespace {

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
  loaded.statement = loadStatement(job->request.path, progress);
  if (isLoaded(loaded.statement) && !job->run.cancelled) prepareFirstView(job->request, loaded);
  deliverResult(job->run, WM_LOAD_DONE, std::move(result));
}

}  // namespace

void startLoad(const std::shared_ptr<LoadJob>& job) {
  startWorker([job] { runLoad(job); });
}

