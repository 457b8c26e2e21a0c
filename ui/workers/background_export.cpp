// The export's worker thread: the CSV bytes from its copy of the table, the file replaced whole, the result posted.
#include "ui/workers/background_export.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "text/replace_file.h"

namespace {

void postProgress(ExportJob& job, int percent) {
  const std::lock_guard<std::mutex> lock(job.posting);
  if (!job.windowGone) {
    PostMessageW(job.window, WM_EXPORT_PROGRESS, static_cast<WPARAM>(percent),
                 static_cast<LPARAM>(job.ticket));
  }
}

// A dropped export, or one whose window went, frees its result here.
void deliver(std::unique_ptr<ExportResult> result) {
  ExportJob& job = *result->job;
  const std::lock_guard<std::mutex> lock(job.posting);
  if (job.cancelled || job.windowGone) return;
  if (PostMessageW(job.window, WM_EXPORT_DONE, 0, reinterpret_cast<LPARAM>(result.get()))) {
    (void)result.release();  // the window's now
  }
}

bool writeSnapshot(ExportJob& job, const TableSnapshot& snapshot) {
  const std::size_t total = rowCount(snapshot);
  int lastPercent = 0;  // the dialog shows 0 % when it starts the export
  const auto keepGoing = [&](std::size_t done) {
    if (job.cancelled) return false;
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (percent != lastPercent) postProgress(job, percent);
    lastPercent = percent;
    return true;
  };
  const std::optional<std::string> bytes = snapshotCsvBytes(snapshot, keepGoing);
  if (!bytes || job.cancelled) return false;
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
    if (!job.cancelled && job.copyTable) snapshot = job.copyTable();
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
    } catch (...) {
      // Out of memory: nothing was replaced.
      result->written = false;
    }
  }
  deliver(std::move(result));
}

}  // namespace

void startExport(const std::shared_ptr<ExportJob>& job) {
  try {
    std::thread(runExport, job).detach();
  } catch (const std::system_error&) {
    runExport(job);
  }
}

void waitUntilCopied(ExportJob& job) {
  std::unique_lock<std::mutex> lock(job.copying);
  job.copyDone.wait(lock, [&job] { return job.copied; });
}

std::unique_ptr<ExportResult> takeExportResult(LPARAM lParam) {
  return std::unique_ptr<ExportResult>(reinterpret_cast<ExportResult*>(lParam));
}

void abandonExports(HWND window, ExportJob* current) {
  if (current != nullptr) {
    current->cancelled = true;
    const std::lock_guard<std::mutex> lock(current->posting);
    current->windowGone = true;
  }
  MSG message;
  while (PeekMessageW(&message, window, WM_EXPORT_DONE, WM_EXPORT_DONE, PM_REMOVE)) {
    (void)takeExportResult(message.lParam);
  }
}
