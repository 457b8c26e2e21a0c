// The load's worker thread and the hand-over of its result.
#include "ui/background_load.h"

#include <system_error>
#include <thread>
#include <utility>

#include "statement/import.h"

namespace {

void postProgress(LoadJob& job, int percent) {
  postNote(*job.post, WM_LOAD_PROGRESS, static_cast<WPARAM>(percent),
           static_cast<LPARAM>(job.ticket));
}

// A dropped load, or one whose window went, frees its result here.
void deliver(std::unique_ptr<LoadResult> result) {
  // Held here: the result holds the job, which holds the post, and may go within it.
  const std::shared_ptr<WindowPost> post = result->job->post;
  if (result->job->cancelled) return;
  (void)postResult(*post, WM_LOAD_DONE, std::move(result));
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
  if (loaded.statement.ok && !job->cancelled) prepareFirstView(job->request, loaded);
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

