// The imports of a file set on worker threads sharing one queue of files, one stop and one progress.
#include "ui/workers/parallel_imports.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

#include "ui/decisions/file_set.h"

namespace {

// Holds references to the caller's paths and progress, so it must not outlive the importFiles call
// that owns it.
struct SharedImports {
  // The vectors get their full size here and never grow, so threads can write different elements
  // without a lock.
  SharedImports(const std::vector<std::u16string>& files, const ImportProgress& told)
      : paths(files), progress(told), shares(files.size(), 0), statements(files.size()),
        outcomes(files.size()) {}
  const std::vector<std::u16string>& paths;
  const ImportProgress& progress;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::mutex reporting;  // guards `shares`, `lastShare` and the calls of `progress`
  std::vector<int> shares;
  int lastShare = 0;
  std::vector<Statement> statements;
  std::vector<FileOutcome> outcomes;
};

// Progress is called only when the combined share changes, and an empty one is skipped; the return
// value also reflects a stop set by another thread.
bool noteShare(SharedImports& shared, std::size_t file, int percent) {
  if (shared.stop) return false;
  const std::lock_guard<std::mutex> lock(shared.reporting);
  shared.shares[file] = percent;
  const int share = combinedShare(shared.shares);
  if (share != shared.lastShare && shared.progress && !shared.progress(share)) shared.stop = true;
  shared.lastShare = share;
  return !shared.stop;
}

void importOne(SharedImports& shared, std::size_t file) {
  bool stopped = false;
  const ImportProgress own = [&](int percent) {
    if (noteShare(shared, file, percent)) return true;
    stopped = true;
    return false;
  };
  // A file taken after the stop is not opened; it gets a failed statement to fill its place.
  Statement statement = shared.stop ? failedStatement(ReadFault::UnreadableFile)
                                    : loadStatement(shared.paths[file], own);
  // Must run before this file's own failure sets the stop, or that failure would be recorded as
  // merely stopped.
  if (shared.stop) stopped = stopped || !isLoaded(statement);
  const bool loaded = isLoaded(statement);
  if (!loaded) shared.stop = true;
  // Each thread writes only its own files' places.
  shared.statements[file] = std::move(statement);
  shared.outcomes[file] = FileOutcome{loaded, stopped};
}

void importQueued(SharedImports& shared) {
  while (true) {
    // The atomic increment hands each index to one thread only.
    const std::size_t file = shared.next++;
    if (file >= shared.paths.size()) return;
    importOne(shared, file);
  }
}

}  // namespace

ImportedFiles importFiles(const std::vector<std::u16string>& paths, const ImportProgress& progress,
                          unsigned threads) {
  SharedImports shared(paths, progress);
  // hardware_concurrency may return 0, hence the minimum of one.
  const unsigned cores = threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
  const std::size_t helpers = std::min<std::size_t>(cores, paths.size());
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread counts as a helper: 8 cores and 3 files start 2
  // threads.
  for (std::size_t i = 1; i < helpers; ++i) {
    try {
      workers.emplace_back([&shared] { importQueued(shared); });
    } catch (const std::system_error&) {
      break;  // fewer threads: the ones there take the rest of the queue
    }
  }
  importQueued(shared);
  // The outcomes and statements are complete only after every join.
  for (std::thread& worker : workers) worker.join();
  ImportedFiles imported;
  imported.failed = failedFileOfLoad(shared.outcomes);
  imported.statements = std::move(shared.statements);
  return imported;
}
