#pragma once
// Cash-operation types classified by keyword, for the report, the return, the tax estimate and the chart.
#include <string_view>

// Substring test that folds ASCII letters only.
bool containsNoCase(std::u16string_view text, std::u16string_view pattern);

enum class FundsTransfer { None, Deposit, Withdrawal };

// Money paid in or taken out: a type that holds "deposit" or "withdrawal" in
// any letter case. A type that holds both is a deposit.
FundsTransfer fundsTransferOf(std::u16string_view type);
inline bool isDepositOrWithdrawalType(std::u16string_view type) {
  return fundsTransferOf(type) != FundsTransfer::None;
}

bool isDividendType(std::u16string_view type);
bool isInterestTaxType(std::u16string_view type);
