#pragma once
// A workbook loaded on a worker thread, its results handed to the dialog by posted messages.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "analysis/report.h"
#include "statement/records.h"
#include "ui/tables/column_widths.h"
#include "ui/tables/sort_order.h"
#include "ui/tables/sorted_table.h"

// The import, the automatic portfolio value, the first report, the tables' orders and the widest
// texts of the record tables are made there; the dialog gets them with one posted WM_LOAD_DONE, and
// the import's progress with posted WM_LOAD_PROGRESS.

// wParam the share done (0 to 100), lParam the load's ticket.
inline constexpr UINT WM_LOAD_PROGRESS = WM_USER + 101;
// wParam 0, lParam the LoadResult; the receiver owns it (see takeLoadResult).
inline constexpr UINT WM_LOAD_DONE = WM_USER + 102;

// The dialog's inputs when the load starts, from which the first report is made.
struct LoadRequest {
  std::u16string path;
  std::u16string filter;
  std::array<SortState, kTableCount> sorts{};  // by TableId; the sorted tables' are used
};

struct LoadedWorkbook {
  Statement statement;
  double autoValue = 0;    // the estimate of all years, written into the value field
  double reportValue = 0;  // the value `report` was computed with, for all years
  Report report;
  std::array<SortedTable, kTableCount> orders;  // by TableId: the sorted tables' orders
  // By TableId: the widest texts of the tables measured once per load.
  std::array<ColumnCandidates, kTableCount> widestTexts;
  std::vector<std::size_t> openBaseOrder;  // see openPositionBaseOrder
  std::vector<std::u16string> yearItems;  // the year list's items
};

// Shared by the dialog and its worker. The dialog sets `cancelled` to drop the
// load; `windowGone`, set under `posting`, keeps the worker from posting to a
// window that has gone, so a result is either in the window's queue or freed
// by the worker.
struct LoadJob {
  HWND window = nullptr;
  std::uint32_t ticket = 0;
  LoadRequest request;
  std::atomic<bool> cancelled{false};
  std::mutex posting;
  bool windowGone = false;  // guarded by `posting`
};

struct LoadResult {
  std::shared_ptr<LoadJob> job;
  LoadedWorkbook workbook;
};

// Starts the worker of the job; without a thread the load runs at once on the
// calling thread, and its result is posted all the same.
void startLoad(const std::shared_ptr<LoadJob>& job);

// Takes ownership of the result that a WM_LOAD_DONE carries in lParam.
std::unique_ptr<LoadResult> takeLoadResult(LPARAM lParam);

// Frees a statement that a load replaced beside the window thread: a million
// records take longer to free than a message may wait.
void freeBeside(Statement replaced);

// The window is going: the current job (may be null) posts nothing more, and
// the results already in the window's queue are freed.
void abandonLoads(HWND window, LoadJob* current);
