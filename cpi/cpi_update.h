#pragma once
// The inflation update's detached thread, which posts its CpiTable to the dialog with WM_CPI_READY (Windows).
#include <windows.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "cpi/cpi_fetch.h"
#include "cpi/cpi_table.h"

// wParam is 0, lParam the CpiTable; the receiver owns it (see takeCpiTable).
inline constexpr UINT WM_CPI_READY = WM_USER + 100;

// True while the owner's update thread exists; keeps a second one from
// starting. Shared with the thread, which may outlive its owner.
using CpiUpdateFlag = std::shared_ptr<std::atomic<bool>>;

// %APPDATA%\tavren\cpi_cache.txt (the folder is created when missing), or
// empty when the roaming application-data folder is not known.
std::u16string cpiCachePath();

// The thread body: collects the figures, posts exactly one message to hwnd
// (freeing the table itself when the window is gone) and clears `running`.
void runCpiUpdate(HWND hwnd, UINT message, std::atomic<bool>& running,
                  std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline);

// Starts the update for the dialog unless `running` says one runs. False when
// it did not start: one was running, or no thread could be made (then the flag
// stays false, no message comes and the chart keeps the built-in table).
bool startCpiUpdate(HWND dialog, const CpiUpdateFlag& running,
                    std::chrono::milliseconds phaseDeadline = kCpiPhaseDeadline);

// Takes ownership of the table that a WM_CPI_READY carries in lParam (null stays null).
std::unique_ptr<CpiTable> takeCpiTable(LPARAM lParam);
