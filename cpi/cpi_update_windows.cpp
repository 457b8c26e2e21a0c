// The update thread: its start, its body and the hand-over of the table by message.
#include <ctime>
#include <thread>

#include "cpi/cpi_source_order.h"
#include "cpi/cpi_update.h"

std::atomic<bool> cpiUpdateRunning{false};

void runCpiUpdate(HWND hwnd, UINT message, std::chrono::milliseconds phaseDeadline) {
  try {
    const CpiEndpoint endpoint = cpiEndpointFromEnvironment();
    auto table = std::make_unique<CpiTable>(collectCpiTable(
        cpiCachePath(),
        [&endpoint, phaseDeadline] { return fetchCpiJson(endpoint, phaseDeadline); },
        std::time(nullptr)));
    // A window that is gone never takes the table, so it stays ours to free.
    if (PostMessageW(hwnd, message, 0, reinterpret_cast<LPARAM>(table.get()))) table.release();
  } catch (...) {
    // Out of memory: no message, and the chart keeps the built-in table.
  }
  cpiUpdateRunning.store(false);
}

bool startCpiUpdate(HWND dialog, std::chrono::milliseconds phaseDeadline) {
  bool running = false;
  if (!cpiUpdateRunning.compare_exchange_strong(running, true)) return false;
  try {
    std::thread(runCpiUpdate, dialog, WM_CPI_READY, phaseDeadline).detach();
  } catch (...) {
    // No thread could be made: no message comes, and the chart keeps the built-in table.
    cpiUpdateRunning.store(false);
    return false;
  }
  return true;
}

std::unique_ptr<CpiTable> takeCpiTable(LPARAM lParam) {
  return std::unique_ptr<CpiTable>(reinterpret_cast<CpiTable*>(lParam));
}
