// The keyword tests of cash-operation types and the substring test they share.
#include "analysis/cash_types.h"

#include "text/ascii_case.h"

// Sorts free-text operation types into kinds by looking for keywords anywhere in the text. The
// type tests below all rest on this one scan, which compares the first character before the rest.
// An empty pattern matches every text.
bool containsNoCase(std::u16string_view text, std::u16string_view pattern) {
  if (pattern.empty()) return true;
  if (pattern.size() > text.size()) return false;
  const char16_t first = foldAscii(pattern[0]);
  // The length check above keeps this unsigned subtraction from wrapping; texts of equal length
  // give 0, so one start is tried.
  const std::size_t lastStart = text.size() - pattern.size();
  for (std::size_t start = 0; start <= lastStart; ++start) {
    if (foldAscii(text[start]) != first) continue;
    std::size_t i = 1;
    while (i < pattern.size() && foldAscii(text[start + i]) == foldAscii(pattern[i])) ++i;
    if (i == pattern.size()) return true;
  }
  return false;
}

FundsTransfer fundsTransferOf(std::u16string_view type) {
  if (containsNoCase(type, u"deposit")) return FundsTransfer::Deposit;
  if (containsNoCase(type, u"withdrawal")) return FundsTransfer::Withdrawal;
  return FundsTransfer::None;
}

bool isDividendType(std::u16string_view type) {
  return containsNoCase(type, u"divident") || containsNoCase(type, u"dividend");
}

bool isInterestTaxType(std::u16string_view type) {
  return containsNoCase(type, u"interest") && containsNoCase(type, u"tax");
}
