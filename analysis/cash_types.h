#pragma once
// The classification of cash-operation types by keyword, shared by the report,
// the return, the tax estimate and the chart.
#include <string_view>

// Substring test that folds ASCII letters only.
bool containsNoCase(std::u16string_view text, std::u16string_view pattern);
// Money paid in or taken out: a type that holds "deposit" or "withdrawal" in
// any letter case. A type that holds both is a deposit.
bool isDepositType(std::u16string_view type);
bool isWithdrawalType(std::u16string_view type);
bool isDepositOrWithdrawalType(std::u16string_view type);
bool isDividendType(std::u16string_view type);
bool isInterestTaxType(std::u16string_view type);
