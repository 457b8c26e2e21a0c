// The update thread: its start, its body and the hand-over of the table by message.
#include <ctime>
#include <thread>

#include "cpi/cpi_source_order.h"
#include "cpi/cpi_update.h"

void runCpiUpdate(WindowPost& post, UINT message, std::atomic<bool>& running,
                  std::chrono::milliseconds phaseDeadline) {
  try {
    const CpiEndpoint endpoint = cpiEndpointFromEnvironment();
    auto table = std::make_unique<CpiTable>(collectCpiTable(
        cpiCachePath(),
        [&endpoint, phaseDeadline] { return fetchCpiJson(endpoint, phaseDeadline); },
        std::time(nullptr)));
    (void)postResult(post, message, std::move(table));
  } catch (...) {
    // Out of memory: no message, and the chart keeps the built-in table.
  }
  running.store(false);
}

void runCpiUpdate(HWND hwnd, UINT message, std::atomic<bool>& running,
                  std::chrono::milliseconds phaseDeadline) {
  WindowPost post(hwnd);
  runCpiUpdate(post, message, running, phaseDeadline);
}

bool startCpiUpdate(const std::shared_ptr<WindowPost>& post, const CpiUpdateFlag& running,
                    std::chrono::milliseconds phaseDeadline) {
  bool wasRunning = false;
  if (post == nullptr || running == nullptr ||
      !running->compare_exchange_strong(wasRunning, true)) {
    return false;
  }
  try {
    // The thread keeps the flag and the post alive for as long as it runs.
    std::thread([post, running, phaseDeadline] {
      runCpiUpdate(*post, WM_CPI_READY, *running, phaseDeadline);
    }).detach();
  } catch (...) {
    // No thread could be made: no message comes, and the chart keeps the built-in table.
    running->store(false);
    return false;
  }
  return true;
}

bool startCpiUpdate(HWND dialog, const CpiUpdateFlag& running,
                    std::chrono::milliseconds phaseDeadline) {
  try {
    return startCpiUpdate(std::make_shared<WindowPost>(dialog), running, phaseDeadline);
  } catch (...) {
    return false;  // out of memory: as when no thread could be made
  }
}

std::unique_ptr<CpiTable> takeCpiTable(LPARAM lParam) { return takePosted<CpiTable>(lParam); }
