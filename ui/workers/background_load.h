#pragma once
// A workbook loaded on a worker thread, its results handed to the dialog by posted messages.
#include <windows.h>

#include <cstddef>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "statement/export_set.h"
#include "text/window_post.h"
#include "ui/decisions/first_view.h"

// The imports of the set's files (in parallel), their join, the automatic portfolio value, the first report, the tables' orders and the widest
// texts of the record tables are made there; the dialog gets them with one posted WM_LOAD_DONE, and
// the import's progress with posted WM_LOAD_PROGRESS.

// wParam the share done (0 to 100), lParam the load's ticket.
inline constexpr UINT WM_LOAD_PROGRESS = WM_USER + 101;
// wParam 0, lParam the LoadResult; the receiver owns it (see takePosted).
inline constexpr UINT WM_LOAD_DONE = WM_USER + 102;

// Shared by the dialog and its worker.
struct LoadJob {
  WorkerRun run;
  LoadRequest request;
};

struct LoadResult {
  std::shared_ptr<LoadJob> job;
  LoadedWorkbook workbook;
  // The request's file that could not be read; its statement says why.
  std::size_t failedFile = 0;
  // A set with accounts that count in PLN once their currency's rates come
  // (setRatesToFetch): kept for making it anew with them; null otherwise.
  std::shared_ptr<const Portfolio> portfolio;
};

// Starts the worker of the job; without a thread the load runs at once on the
// calling thread, and its result is posted all the same.
void startLoad(const std::shared_ptr<LoadJob>& job);

// Frees what a load replaced or dropped (a statement, a report, a whole
// result) beside the window thread: a million records take longer to free
// than a message may wait.
template <typename Replaced>
void freeBeside(Replaced replaced) {
  try {
    std::thread([old = std::move(replaced)]() mutable { old = Replaced{}; }).detach();
  } catch (const std::system_error&) {
    // No thread: freed here when `replaced` goes.
  }
}
