#pragma once
// The text forms in which money, dates and returns are shown to the user.
// Pure functions, independent of the process locale.
#include <cstdint>
#include <string>
#include <string_view>

std::u16string formatMoney(double value);
std::u16string formatDate(std::int32_t year, std::int32_t month, std::int32_t day);
std::u16string formatPercent(double fraction);
std::u16string formatAmountField(double value);
double parseAmount(std::u16string_view text);
