#pragma once
// A table export written on a worker thread, its progress and result handed to the dialog by posted messages.
#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "text/window_post.h"
#include "ui/tables/table_snapshot.h"

// The worker first copies the table (see TableSnapshot) out of the dialog,
// which meanwhile changes nothing that the copy reads (see waitUntilCopied):
// a million rows take longer to copy than a message may wait. Then it writes
// the CSV bytes and replaces the target through the shared replacer only once
// they are complete, so a cancel, a close or a failure never leaves part of a file.

// wParam the share written (0 to 100), lParam the export's ticket.
inline constexpr UINT WM_EXPORT_PROGRESS = WM_USER + 103;
// wParam 0, lParam the ExportResult; the receiver owns it (see takePosted).
inline constexpr UINT WM_EXPORT_DONE = WM_USER + 104;

// Shared by the dialog and its worker.
struct ExportJob {
  WorkerRun run;
  std::u16string path;
  // Run by the worker: reads the dialog's shown table, and only reads it.
  std::function<TableSnapshot()> copyTable;
  std::mutex copying;
  std::condition_variable copyDone;
  bool copied = false;  // guarded by `copying`: the dialog's table is no longer read
};

struct ExportResult {
  std::shared_ptr<ExportJob> job;
  bool written = false;
  std::size_t rows = 0;  // the table rows written, the title line not counted
};

// Starts the worker of the job; without a thread the export runs at once on
// the calling thread, and its result is posted all the same.
void startExport(const std::shared_ptr<ExportJob>& job);

// Returns once the worker has its copy of the table: called before the dialog
// changes anything the copy reads (its report, statement, shown orders).
void waitUntilCopied(ExportJob& job);
