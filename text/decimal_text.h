#pragma once
// Numbers in plain decimal as UTF-16 text: whole ones (counts, years), and any double exactly.
#include <cstdint>
#include <string>

// "{}": a minus sign when negative, no leading zeros, no grouping.
std::u16string decimalText(std::int64_t value);
void appendDecimal(std::u16string& out, std::int64_t value);

// A number with a decimal comma, no grouping and as many decimals as it needs
// to read back exactly, but at least `minDecimals`: 253, 0,5, 64,51, 64,50.
std::u16string plainNumberText(double value, int minDecimals);
