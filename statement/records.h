#pragma once
// The imported account history: plain value records.
#include <cstdint>
#include <string>
#include <vector>

struct ClosedPosition {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::u16string symbol;
  std::u16string type;
  double grossPnl = 0;
  double commission = 0;
  double swap = 0;
  double netPnl = 0;  // (grossPnl + commission) + swap, computed once at import
};

struct CashOperation {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::u16string type;
  std::u16string symbol;
  double amount = 0;
};

struct Statement {
  std::vector<ClosedPosition> closedPositions;
  std::vector<CashOperation> cashOperations;
  double balance = 0;
  double equity = 0;
  bool ok = false;
  std::u16string error;
};
