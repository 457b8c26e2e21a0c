#pragma once
// Whole numbers (counts, years) in plain decimal as UTF-16 text.
#include <cstdint>
#include <string>

// "{}": a minus sign when negative, no leading zeros, no grouping.
std::u16string decimalText(std::int64_t value);
void appendDecimal(std::u16string& out, std::int64_t value);
