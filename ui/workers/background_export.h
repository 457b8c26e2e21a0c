#pragma once
// A table export written on a worker thread, its progress and result handed to the dialog by posted messages.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ui/tables/table_snapshot.h"

// The worker first copies the table (see TableSnapshot) out of the dialog,
// which meanwhile changes nothing that the copy reads (see waitUntilCopied):
// a million rows take longer to copy than a message may wait. Then it writes
// the CSV bytes and replaces the target through the shared replacer only once
// they are complete, so a cancel, a close or a failure never leaves part of a file.

// wParam the share written (0 to 100), lParam the export's ticket.
inline constexpr UINT WM_EXPORT_PROGRESS = WM_USER + 103;
// wParam 0, lParam the ExportResult; the receiver owns it (see takeExportResult).
inline constexpr UINT WM_EXPORT_DONE = WM_USER + 104;

// Shared by the dialog and its worker, as a LoadJob is: `cancelled` drops the
// export, `windowGone`, set under `posting`, keeps the worker from posting to
// a window that has gone.
struct ExportJob {
  HWND window = nullptr;
  std::uint32_t ticket = 0;
  std::u16string path;
  // Run by the worker: reads the dialog's shown table, and only reads it.
  std::function<TableSnapshot()> copyTable;
  std::mutex copying;
  std::condition_variable copyDone;
  bool copied = false;  // guarded by `copying`: the dialog's table is no longer read
  std::atomic<bool> cancelled{false};
  std::mutex posting;
  bool windowGone = false;  // guarded by `posting`
};

struct ExportResult {
  std::shared_ptr<ExportJob> job;
  bool written = false;
};

// Starts the worker of the job; without a thread the export runs at once on
// the calling thread, and its result is posted all the same.
void startExport(const std::shared_ptr<ExportJob>& job);

// Returns once the worker has its copy of the table: called before the dialog
// changes anything the copy reads (its report, statement, shown orders).
void waitUntilCopied(ExportJob& job);

// Takes ownership of the result that a WM_EXPORT_DONE carries in lParam.
std::unique_ptr<ExportResult> takeExportResult(LPARAM lParam);

// The window is going: the current job (may be null) stops and posts nothing
// more, and the results already in the window's queue are freed.
void abandonExports(HWND window, ExportJob* current);
