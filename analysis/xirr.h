#pragma once
// Money-weighted annual return: bisection on the net present value.
#include <cstdint>
#include <vector>

#include "statement/records.h"
#include "text/calendar.h"

struct CashFlow {
  double time = 0;    // years from the reference day (days / 365.25)
  double amount = 0;  // negative = paid in, positive = received or still held
};

// The rate r with sum(amount / (1 + r)^time) ~ 0, or 0 when there is none.
double computeXirr(const std::vector<CashFlow>& flows);

double periodXirr(const std::vector<CashOperation>& cashOps, std::int32_t lastTradeYear,
                  std::int32_t lastTradeMonth, std::int32_t lastTradeDay,
                  double portfolioValue);

double yearXirr(const std::vector<CashOperation>& cashOperations, double startValue,
                double endValue, std::int32_t year);
