#pragma once
// Numbers in fixed notation for the chart's labels and info lines.
#include <string>

// As "%.Nf" in the "C" locale: "1.5", "-50", "nan".
std::u16string fixedText(double value, int decimals);

// As "%+.Nf": a plus sign before every number that has no minus.
std::u16string signedFixedText(double value, int decimals);
