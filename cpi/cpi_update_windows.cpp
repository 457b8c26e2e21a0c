// The update thread: its start, its body and the hand-over of the table by message.
#include <ctime>
#include <thread>

#include "cpi/cpi_source_order.h"
#include "cpi/cpi_update.h"

void runCpiUpdate(HWND hwnd, UINT message, std::atomic<bool>& running,
                  std::chrono::milliseconds phaseDeadline) {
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
  running.store(false);
}

bool startCpiUpdate(HWND dialog, const CpiUpdateFlag& running,
                    std::chrono::milliseconds phaseDeadline) {
  bool wasRunning = false;
  if (running == nullptr || !running->compare_exchange_strong(wasRunning, true)) return false;
  try {
    // The thread keeps the flag alive for as long as it runs.
    std::thread([dialog, running, phaseDeadline] {
      runCpiUpdate(dialog, WM_CPI_READY, *running, phaseDeadline);
    }).detach();
  } catch (...) {
    // No thread could be made: no message comes, and the chart keeps the built-in table.
    running->store(false);
    return false;
  }
  return true;
}

std::unique_ptr<CpiTable> takeCpiTable(LPARAM lParam) {
  return std::unique_ptr<CpiTable>(reinterpret_cast<CpiTable*>(lParam));
}
