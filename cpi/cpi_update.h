#pragma once
// The inflation update's detached thread, which posts its CpiTable to the dialog with WM_CPI_READY (Windows).
#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "cpi/cpi_fetch.h"
#include "cpi/cpi_table.h"
#include "text/window_post.h"

// wParam is 0, lParam the CpiTable; the receiver owns it (see takeCpiTable).
inline constexpr UINT WM_CPI_READY = WM_USER + 100;

// True while the owner's update thread exists; keeps a second one from
// starting. Shared with the thread, which may outlive its owner.
using CpiUpdateFlag = std::shared_ptr<std::atomic<bool>>;

// %APPDATA%\tavren\cpi_cache.txt (the folder is created when missing), or
// empty when the roaming application-data folder is not known.
std::u16string cpiCachePath();

// The thread body: collects the figures, posts at most one message through
// `post` (the table freed here when the window is gone or has closed it) and
// clears `running`.
void runCpiUpdate(WindowPost& post, UINT message, std::atomic<bool>& running,
                  std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline);
// The same for a window that takes its messages for as long as the update runs.
void runCpiUpdate(HWND hwnd, UINT message, std::atomic<bool>& running,
                  std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline);

// Starts the update for the dialog unless `running` says one runs. False when
// it did not start: one was running, or no thread could be made (then the flag
// stays false, no message comes and the chart keeps the built-in table). The
// dialog closes `post` when it goes, and frees the WM_CPI_READY still queued.
bool startCpiUpdate(const std::shared_ptr<WindowPost>& post, const CpiUpdateFlag& running,
                    std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline);
// The same for a window that takes its messages for as long as the update runs.
bool startCpiUpdate(HWND dialog, const CpiUpdateFlag& running,
                    std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline);

// Takes ownership of the table that a WM_CPI_READY carries in lParam (null stays null).
std::unique_ptr<CpiTable> takeCpiTable(LPARAM lParam);
