// XIRR by bisection, and its flows from the deposits and withdrawals of a period or of one year.
#include "analysis/xirr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/cash_types.h"

namespace {

// Finds the yearly rate at which dated payments have a net present value of zero. The period and
// the one-year variant both turn deposits into negative flows and withdrawals into positive ones,
// place them in years from a start day and append the closing value as the last flow. The solver
// then brackets a root and halves the bracket. A returned 0 also stands for a rate that could not
// be found.
constexpr double kDaysPerYear = 365.25;
// Kept above -1 so that 1 + rate stays positive: the power is then defined for fractional times
// and the division never meets a zero base at rate -1.
constexpr double kLowestRate = -0.999;
constexpr double kWidestUpperRate = 100;
constexpr int kBisectionRounds = 120;
constexpr double kTolerance = 1e-10;

double netPresentValue(const std::vector<CashFlow>& flows, double rate) {
  const double base = 1 + rate;
  double sum = 0;
  for (const CashFlow& flow : flows) sum += flow.amount / std::pow(base, flow.time);
  return sum;
}

// Deposits are money paid in (negative), withdrawals money taken out
// (positive), whatever sign the statement stored.
bool depositOrWithdrawalFlow(const CashOperation& operation, double& amount) {
  switch (fundsTransferOf(operation.type)) {
    case FundsTransfer::Deposit: amount = -std::fabs(operation.amount); return true;
    case FundsTransfer::Withdrawal: amount = std::fabs(operation.amount); return true;
    case FundsTransfer::None: break;
  }
  return false;
}

// Flows wait here with plain day numbers because their times count from the earliest day, known
// only after all operations are read.
struct DatedFlow {
  std::int32_t dayNumber = 0;
  double amount = 0;
};

}  // namespace

double computeXirr(const std::vector<CashFlow>& flows) {
  if (flows.size() < 2) return 0;
  const bool anyNegative = std::any_of(flows.begin(), flows.end(),
                                       [](const CashFlow& flow) { return flow.amount < 0; });
  const bool anyPositive = std::any_of(flows.begin(), flows.end(),
                                       [](const CashFlow& flow) { return flow.amount > 0; });
  // Flows of one sign cannot sum to zero at any rate above -1.
  if (!anyNegative || !anyPositive) return 0;

  double lo = kLowestRate;
  double hi = 1.0;
  double fLo = netPresentValue(flows, lo);
  double fHi = netPresentValue(flows, hi);
  // Doubles the upper end until the values at both ends differ in sign. The limit is tested before
  // doubling, so the last rate tried is 128.
  while (fLo * fHi > 0 && hi < kWidestUpperRate) {
    hi *= 2;
    fHi = netPresentValue(flows, hi);
  }
  if (fLo * fHi > 0) return 0;

  double mid = 0;
  for (int round = 0; round < kBisectionRounds; ++round) {
    mid = (lo + hi) * 0.5;
    const double fMid = netPresentValue(flows, mid);
    // The tolerance applies to the present value, in money, not to the width of the rate bracket.
    if (std::fabs(fMid) < kTolerance) break;
    const double oldLo = lo, oldHi = hi;
    if (fMid * fLo < 0) {
      hi = mid;
    } else {
      lo = mid;
      // The value must move together with the lower end, since the sign test of the next round
      // relies on it.
      fLo = fMid;
    }
    // Once the bracket no longer moves (adjacent doubles), every further
    // round repeats this one exactly (fLo is always f(lo)), so stop here.
    if (lo == oldLo && hi == oldHi) break;
  }
  return mid;
}

double periodXirr(const std::vector<CashOperation>& cashOps, std::int32_t lastTradeYear,
                  std::int32_t lastTradeMonth, std::int32_t lastTradeDay,
                  double portfolioValue) {
  std::vector<DatedFlow> dated;
  std::int32_t firstDay = 0, lastDay = 0;
  for (const CashOperation& operation : cashOps) {
    double amount = 0;
    if (!depositOrWithdrawalFlow(operation, amount)) continue;
    const std::int32_t dayNumber = julianDay(operation.year, operation.month, operation.day);
    if (dayNumber <= 0) continue;
    // An empty list means no day has been seen yet, so the initial zeros are never compared as
    // dates.
    if (dated.empty() || dayNumber < firstDay) firstDay = dayNumber;
    if (dated.empty() || dayNumber > lastDay) lastDay = dayNumber;
    dated.push_back({dayNumber, amount});
  }
  if (dated.empty()) return 0;
  if (lastTradeYear > 0) {
    // The last trade can lengthen the period but never shorten it.
    lastDay = std::max(lastDay, julianDay(lastTradeYear, lastTradeMonth, lastTradeDay));
  }
  const double span = (static_cast<double>(lastDay) - firstDay) / kDaysPerYear;
  // Without elapsed time there is no yearly rate to solve for.
  if (span <= 0) return 0;

  std::vector<CashFlow> flows;
  flows.reserve(dated.size() + 1);
  for (const DatedFlow& flow : dated) {
    // The earliest flow gets time 0, and one 1461 days later gets 1461 / 365.25 = 4.
    flows.push_back({(static_cast<double>(flow.dayNumber) - firstDay) / kDaysPerYear, flow.amount});
  }
  flows.push_back({span, portfolioValue});
  return computeXirr(flows);
}

double yearXirr(const std::vector<CashOperation>& cashOperations, double startValue,
                double endValue, std::int32_t year) {
  const std::int32_t startDay = julianDay(year, 1, 1);
  const std::int32_t endDay = julianDay(year, 12, 31);
  if (startDay >= endDay) return 0;

  std::vector<CashFlow> flows;
  // The opening value acts as a deposit on 1 January. With 10000 at the start, 11000 at the end
  // and no other flows, 364 days in a common year give a rate of about 0.1004.
  if (startValue > 0) flows.push_back({0, -startValue});
  for (const CashOperation& operation : cashOperations) {
    double amount = 0;
    if (operation.year != year || !depositOrWithdrawalFlow(operation, amount)) continue;
    const std::int32_t dayNumber = julianDay(operation.year, operation.month, operation.day);
    if (dayNumber <= 0) continue;
    flows.push_back({(static_cast<double>(dayNumber) - startDay) / kDaysPerYear, amount});
  }
  flows.push_back({(static_cast<double>(endDay) - startDay) / kDaysPerYear, endValue});
  return computeXirr(flows);
}
