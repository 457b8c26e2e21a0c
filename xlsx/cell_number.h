#pragma once
// A cell value read as a decimal number: wholly a number, or none.
#include <string_view>

// A value that is wholly a decimal number, in any locale: optional "-" or
// "+", digits with an optional point and exponent, or inf / infinity / nan.
// False for anything else ("12,5", "1 000", "1e5x"), which is then no number
// at all rather than its leading part. Beyond the range of a double it is an
// infinity of its sign, below it 0.
bool readWholeDecimal(std::string_view value, double& number);
