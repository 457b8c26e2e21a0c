#pragma once
// The classification of cash-operation types by keyword, shared by the report,
// the return and the tax estimate.
#include <string_view>

// Substring test that folds ASCII letters only.
bool containsNoCase(std::u16string_view text, std::u16string_view pattern);
bool isDividendType(std::u16string_view type);
bool isInterestTaxType(std::u16string_view type);
