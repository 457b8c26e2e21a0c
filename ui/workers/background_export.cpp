// The export's worker thread: the CSV bytes from its copy of the table, the file replaced whole, the result posted.
#include "ui/workers/background_export.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "text/replace_file.h"

namespace {

bool writeSnapshot(ExportJob& job, const TableSnapshot& snapshot) {
  const std::size_t total = rowCount(snapshot);
  int lastPercent = 0;  // the dialog shows 0 % when it starts the export
  const auto keepGoing = [&](std::size_t done) {
    if (job.run.cancelled) return false;
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (percent != lastPercent) postShareDone(job.run, WM_EXPORT_PROGRESS, percent);
    lastPercent = percent;
    return true;
  };
  const std::optional<std::string> bytes = snapshotCsvBytes(snapshot, keepGoing);
  if (!bytes || job.run.cancelled) return false;
  const std::filesystem::path target(std::wstring(job.path.begin(), job.path.end()));
  return replaceFileContents(target, *bytes);
}

void markCopied(ExportJob& job) {
  {
    const std::lock_guard<std::mutex> lock(job.copying);
    job.copied = true;
  }
  job.copyDone.notify_all();
}

// The copy, freed here with the bytes when done, not on the window thread.
std::optional<TableSnapshot> copyTable(ExportJob& job) {
  std::optional<TableSnapshot> snapshot;
  try {
    if (!job.run.cancelled && job.copyTable) snapshot = job.copyTable();
  } catch (...) {
    snapshot.reset();  // out of memory: nothing to write
  }
  markCopied(job);
  return snapshot;
}

void runExport(std::shared_ptr<ExportJob> job) {
  auto result = std::make_unique<ExportResult>();
  result->job = job;
  if (const std::optional<TableSnapshot> snapshot = copyTable(*job)) {
    try {
      result->written = writeSnapshot(*job, *snapshot);
      result->rows = rowCount(*snapshot);
    } catch (...) {
      // Out of memory: nothing was replaced.
      result->written = false;
    }
  }
  deliverResult(job->run, WM_EXPORT_DONE, std::move(result));
}

}  // namespace

void startExport(const std::shared_ptr<ExportJob>& job) {
  startWorker([job] { runExport(job); });
}

void waitUntilCopied(ExportJob& job) {
  std::unique_lock<std::mutex> lock(job.copying);
  job.copyDone.wait(lock, [&job] { return job.copied; });
}
