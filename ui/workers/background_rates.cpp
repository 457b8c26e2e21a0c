// The rates' worker thread and the hand-over of its result.
#include "ui/workers/background_rates.h"

#include <utility>

#include "cpi/nbp_update.h"

namespace {

void runRates(const std::shared_ptr<RatesJob>& job) {
  try {
    auto result = std::make_unique<RatesResult>();
    result->job = job;
    result->rates = loadNbpRates(job->code, job->dates);
    deliverResult(job->run, WM_RATES_READY, std::move(result));
  } catch (...) {
    // Out of memory: no message, and the estimate stays withheld.
  }
}

}  // namespace

void startRates(const std::shared_ptr<RatesJob>& job) {
  startWorker([job] { runRates(job); });
}
