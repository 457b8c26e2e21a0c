// Loads a set of workbooks on worker threads, with one shared progress figure and one stop for all.
#include "statement/load_exports.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "xlsx/read_whole_file.h"

namespace {

// The files' shares, and the one figure told from them.
struct SharedProgress {
  const ImportProgress& progress;
  std::vector<int> percents;
  std::mutex lock;
  // Atomic because each call of `reach` tests it before taking the lock, while another worker may
  // be setting it.
  std::atomic<bool> stopped{false};
  // Below any share, so that an overall figure of 0 is also told once.
  int told = -1;

  bool reach(std::size_t file, int percent) {
    if (stopped) return false;
    if (!progress) return true;
    const std::lock_guard<std::mutex> guard(lock);
    // A share lower than one already noted is ignored; with this the mean cannot fall.
    percents[file] = std::max(percents[file], percent);
    long sum = 0;
    for (const int share : percents) sum += share;
    // The division drops the fraction: shares of 100, 100 and 99 give 299 / 3 = 99, so 100 is told
    // only when every file has reached it. `loadExports` returns early on an empty set, which
    // keeps the divisor above zero.
    const int overall = static_cast<int>(sum / static_cast<long>(percents.size()));
    if (overall > told) {
      told = overall;
      // Called with the lock held, which is what keeps the calls one at a time; a slow callback
      // therefore holds up the other workers' reports.
      if (!progress(overall)) stopped = true;
    }
    return !stopped;
  }
};

Statement loadOne(const ExportSource& source, const ImportOptions& options, SharedProgress& shared,
                  std::size_t index) {
  try {
    // Asked before the file is read, so that files still waiting when the stop comes are not
    // opened.
    if (!shared.reach(index, 0)) return failedStatement(ReadFault::Stopped);
    std::vector<std::uint8_t> bytes;
    if (const ReadFault fault = readWholeFile(source.file, bytes); fault != ReadFault::None)
      return failedStatement(fault);
    return loadStatement(std::move(bytes), options,
                         [&shared, index](int percent) { return shared.reach(index, percent); });
  } catch (const std::exception&) {
    // An exception leaving a thread's function would end the whole program, so it becomes this one
    // file's fault and the worker goes on to its next file.
    return failedStatement(ReadFault::OutOfMemory);
  }
}

// Worker `first` loads the files first, first + stride, and so on.
void loadEvery(const std::vector<ExportSource>& sources, const ImportOptions& options, SharedProgress& shared,
               std::vector<ExportFile>& files, std::size_t first, std::size_t stride) {
  for (std::size_t i = first; i < sources.size(); i += stride) {
    // No lock is needed: the strides give each index to one worker, and `files` has its full size
    // before any thread starts. With 5 files and 2 workers, one takes 0, 2, 4 and the other 1, 3.
    files[i].statement = loadOne(sources[i], options, shared, i);
  }
}

}  // namespace

std::vector<ExportFile> loadExports(const std::vector<ExportSource>& sources, const ImportOptions& options,
                                    unsigned threads, const ImportProgress& progress) {
  std::vector<ExportFile> files(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) files[i].path = sources[i].path;
  if (sources.empty()) return files;
  SharedProgress shared{progress, std::vector<int>(sources.size(), 0), {}, {false}, -1};
  // `hardware_concurrency` may answer 0 when the number is not known.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(sources.size(), threads == 0 ? cores : threads);
  std::vector<std::thread> started;
  try {
    // Starts from 1 because share 0 is the calling thread's own.
    for (std::size_t w = 1; w < workers; ++w) {
      started.emplace_back(loadEvery, std::cref(sources), std::cref(options), std::ref(shared), std::ref(files), w,
                           workers);
    }
  } catch (const std::exception&) {
    // Fewer threads than asked for: the caller's takes over the files of those that did not start.
  }
  loadEvery(sources, options, shared, files, 0, workers);
  // With 4 workers wanted and only worker 1 started, this runs shares 2 and 3 here.
  for (std::size_t w = started.size() + 1; w < workers; ++w) loadEvery(sources, options, shared, files, w, workers);
  // The threads hold references to `shared` and `files`, so all must end before this function
  // returns.
  for (std::thread& thread : started) thread.join();
  return files;
}

std::size_t firstFailedExport(const std::vector<ExportFile>& files) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!isLoaded(files[i].statement)) return i;
  }
  return files.size();
}
