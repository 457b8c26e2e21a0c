// The fused multiply-add rounds once, on every platform.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "chart/fused_multiply_add.h"

namespace {

struct Triple {
  double a;
  double b;
  double c;
  double expected;  // the correctly rounded a × b + c
};

// Cases where adding split partial products (MinGW-w64's fma) ends an ulp off;
// the expected values are the correctly rounded ones.
constexpr Triple kHardCases[] = {
    {0x1.87bba956b1858p+51, -0x1.48c6b77b6294cp+48, 0x1.93fe042c48be8p+34,
     -0x1.f71884e000912p+99},
    {-0x1.3351367de3f24p-38, 0x1.c19885e4ad2d6p-2, 0x1.33b54e9361a3cp-12,
     0x1.33b54e71a61b2p-12},
    {0x1.f047d428eaccp-15, 0x1.2a68d760a9188p-10, -0x1.c649c8d0e98cp-96, 0x1.213f6dd6c3eeep-24},
    {-0x1.53352f1ee62ap+16, -0x1.555a8a644c3cfp+17, 0x1.19b92dcfcad3ep-57,
     0x1.c44dcfd64aa47p+33},
    {-0x1.3acae634637e8p-24, 0x1.8f8a9392f47dp+4, -0x1.93aae79227a6p-5, -0x1.93aebe2b6eebfp-5},
    {-0x1.23f4df77c4268p+54, -0x1.498261df3a434p-57, 0x1.6ccc24ea05fa8p-9, 0x1.7d7d95bc6b6c3p-3},
    // The sum of the two low parts rounds to a tie of the final addition: only
    // rounding that sum to odd breaks the tie the right way.
    {-0x1.0000000000001p-9, -0x1.0000000000001p+4, 0x1.000020000001p-3, 0x1.4000200000011p-3},
    // The exact result needs 105 bits: a plain multiply-add gives 0.
    {1 + 0x1p-52, 1 + 0x1p-52, -(1 + 0x1p-51), 0x1p-104},
};

TEST(FusedMultiplyAddTest, RoundsHardCasesOnce) {
  for (const Triple& t : kHardCases) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << t.a << " * " << t.b << " + " << t.c);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(fusedMultiplyAdd(t.a, t.b, t.c)),
              std::bit_cast<std::uint64_t>(t.expected));
  }
}

TEST(FusedMultiplyAddTest, SpecialValuesZerosAndHugeOperandsGiveTheUsualResults) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(fusedMultiplyAdd(nan, 1, 1)));
  EXPECT_TRUE(std::isnan(fusedMultiplyAdd(inf, 0, 1)));
  EXPECT_EQ(fusedMultiplyAdd(inf, 2, 1), inf);
  EXPECT_EQ(fusedMultiplyAdd(0, 1.144, 1072.5), 1072.5);
  EXPECT_EQ(fusedMultiplyAdd(0x1p1000, 0x1p10, -0x1p1009), 0x1p1009);
}

// glibc's fma is correctly rounded, so it is the reference where it is linked.
TEST(FusedMultiplyAddTest, AgreesWithTheCorrectlyRoundedLibraryOnRandomOperands) {
#if defined(__MINGW32__)
  GTEST_SKIP() << "the C library's fma is not correctly rounded here";
#endif
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-60, 60);
  int mismatches = 0;
  for (int i = 0; i < 400000; ++i) {
    const double a = std::ldexp(unit(random), exponent(random));
    const double b = std::ldexp(unit(random), exponent(random));
    double c = 0;
    switch (i % 4) {
      case 0:
        c = std::ldexp(unit(random), exponent(random));
        break;
      case 1:
        c = -(a * b);  // all but the product's rounding error cancels
        break;
      case 2:
        c = -(a * b) * (1 + std::ldexp(unit(random), -40));
        break;
      default:
        c = std::ldexp(unit(random), exponent(random) - 80);
        break;
    }
    if (std::bit_cast<std::uint64_t>(fusedMultiplyAdd(a, b, c)) !=
        std::bit_cast<std::uint64_t>(std::fma(a, b, c))) {
      ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Operands of few significant bits make exact ties in the last addition common.
TEST(FusedMultiplyAddTest, AgreesWithTheCorrectlyRoundedLibraryNearTies) {
#if defined(__MINGW32__)
  GTEST_SKIP() << "the C library's fma is not correctly rounded here";
#endif
  std::mt19937_64 random(7);
  const auto sparse = [&random](int scale) {
    double significand = 1;
    const int bits = static_cast<int>(random() % 4);
    for (int i = 0; i < bits; ++i) {
      significand += std::ldexp(1.0, -static_cast<int>(random() % 53));
    }
    return std::ldexp((random() & 1) != 0 ? significand : -significand, scale);
  };
  int mismatches = 0;
  for (int i = 0; i < 400000; ++i) {
    const double a = sparse(static_cast<int>(random() % 20) - 10);
    const double b = sparse(static_cast<int>(random() % 20) - 10);
    const double c = sparse(static_cast<int>(random() % 120) - 60);
    if (std::bit_cast<std::uint64_t>(fusedMultiplyAdd(a, b, c)) !=
        std::bit_cast<std::uint64_t>(std::fma(a, b, c))) {
      ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
