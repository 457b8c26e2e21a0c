#pragma once
// a × b + c with a single rounding, the same on every platform.

// MinGW-w64's fma adds split partial products and can miss the correctly
// rounded result by an ulp; this one is exact (error-free products and sums,
// the middle sum rounded to odd), falling back to std::fma only for operands
// near the ends of the double range.
double fusedMultiplyAdd(double a, double b, double c);
