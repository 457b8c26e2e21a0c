// A correctly rounded fused multiply-add from plain double arithmetic.
#include "chart/fused_multiply_add.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

struct Exact {
  double high = 0;
  double low = 0;  // high + low is the exact value
};

// Veltkamp's split: both halves have at most 26 significant bits.
Exact split(double a) {
  const double scaled = 134217729.0 * a;  // 2^27 + 1
  const double high = scaled - (scaled - a);
  return {high, a - high};
}

// Dekker's product: exact while nothing overflows or underflows.
Exact exactProduct(double a, double b) {
  const double product = a * b;
  const Exact x = split(a);
  const Exact y = split(b);
  const double error =
      ((x.high * y.high - product) + x.high * y.low + x.low * y.high) + x.low * y.low;
  return {product, error};
}

// Knuth's sum: always exact without overflow.
Exact exactSum(double a, double b) {
  const double sum = a + b;
  const double bPart = sum - a;
  const double error = (a - (sum - bPart)) + (b - bPart);
  return {sum, error};
}

// a + b rounded to the neighbour whose last significand bit is odd, unless exact.
double sumRoundedToOdd(double a, double b) {
  const Exact s = exactSum(a, b);
  auto bits = std::bit_cast<std::uint64_t>(s.high);
  if (s.low == 0 || (bits & 1) != 0) return s.high;
  // The other neighbour of the exact sum lies on the side of the error.
  const bool awayFromZero = (s.high > 0) == (s.low > 0);
  bits = awayFromZero ? bits + 1 : bits - 1;
  return std::bit_cast<double>(bits);
}

// Where the splits cannot overflow and the product's error cannot underflow.
bool inExactRange(double a, double b, double c) {
  constexpr double kLargest = 0x1p995;
  constexpr double kSmallestProduct = 0x1p-900;
  const double product = std::fabs(a * b);
  return std::fabs(a) < kLargest && std::fabs(b) < kLargest && std::fabs(c) < kLargest &&
         product < kLargest && product >= kSmallestProduct;
}

}  // namespace

double fusedMultiplyAdd(double a, double b, double c) {
  if (!inExactRange(a, b, c)) return std::fma(a, b, c);
  const Exact product = exactProduct(a, b);
  const Exact sum = exactSum(c, product.high);
  return sum.high + sumRoundedToOdd(sum.low, product.low);
}
