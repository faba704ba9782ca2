#include "exact_divide.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace qorv {
namespace {

using detail::divide_exactly;

// x / n for positive x and n, rounded to binary32 from the exact quotient by integer arithmetic:
// x = X * 2^e with X a 24-bit integer, and the quotient's 26 leading bits plus a sticky bit.
Real reference_quotient(Real x, Integer n) {
  int e;
  const double fraction = std::frexp(static_cast<double>(x), &e);
  const auto big_x = static_cast<std::uint64_t>(std::ldexp(fraction, 24));  // x = big_x * 2^(e-24)
  // Scale the dividend so that the integer quotient has at least 26 bits.
  int extra = 0;
  while ((big_x << extra) / static_cast<std::uint64_t>(n) < (std::uint64_t{1} << 26)) ++extra;
  const std::uint64_t dividend = big_x << extra;
  const std::uint64_t q = dividend / static_cast<std::uint64_t>(n);
  const bool sticky = dividend % static_cast<std::uint64_t>(n) != 0;
  // q | sticky has more than 25 significant bits, so its one rounding to float, after an exact
  // scaling in double, is the exact one, subnormal results included.
  return static_cast<Real>(std::ldexp(static_cast<double>(q | sticky), e - 24 - extra));
}

// Pairs whose exact quotient lies within half a double ulp of a float midpoint, so that rounding
// the double quotient again goes the wrong way: found by asking for X * 2^31 = m * n +- 1 with m
// an odd 25-bit integer, the midpoint scaled.
std::vector<std::pair<Real, Integer>> near_midpoints() {
  std::vector<std::pair<Real, Integer>> found;
  for (std::uint64_t n = (1u << 29) + 1; found.size() < 40 && n < (1u << 30); n += 2) {
    // The inverse of n modulo 2^31, by Newton's iteration.
    std::uint64_t inverse = n;
    for (int i = 0; i < 5; ++i) inverse = inverse * (2 - n * inverse);
    for (const std::uint64_t m : {inverse & 0x7fffffffu, (0x80000000u - inverse) & 0x7fffffffu}) {
      if (m < (1u << 24) || m >= (1u << 25)) continue;
      const std::uint64_t product = m * n;
      const std::uint64_t x = ((product + 1) % 0x80000000u == 0 ? product + 1 : product - 1) >> 31;
      if (x >= (1u << 24)) continue;
      found.emplace_back(static_cast<Real>(x), static_cast<Integer>(n));
    }
  }
  return found;
}

TEST(ExactDivide, MatchesTheExactQuotientForLargeCounts) {
  const auto cases = near_midpoints();
  ASSERT_GE(cases.size(), 20u);
  int double_rounding_errors = 0;
  for (const auto& [x, n] : cases) {
    SCOPED_TRACE(testing::Message() << x << " / " << n);
    const Real exact = reference_quotient(x, n);
    EXPECT_EQ(divide_exactly(x, n), exact);
    EXPECT_EQ(divide_exactly(-x, -n), exact);
    EXPECT_EQ(divide_exactly(-x, n), -exact);
    double_rounding_errors += static_cast<Real>(x / static_cast<double>(n)) != exact;
  }
  // The cases are hard ones: rounding the double quotient again fails for some of them.
  EXPECT_GT(double_rounding_errors, 0);
}

TEST(ExactDivide, HandlesTheEndsOfTheFloatRange) {
  for (const Integer n : {(1 << 24) + 1, 999999937, 2147483647}) {
    for (const Real x : {3.0e38f, 1.0e-30f, 1.5e-36f, 1.0e-38f, 2.0e-44f}) {
      SCOPED_TRACE(testing::Message() << x << " / " << n);
      EXPECT_EQ(divide_exactly(x, n), reference_quotient(x, n));
      EXPECT_EQ(divide_exactly(-x, -n), reference_quotient(x, n));
    }
  }
  EXPECT_EQ(divide_exactly(1.0f, -2147483647 - 1), -0x1p-31f);
  EXPECT_TRUE(std::signbit(divide_exactly(0.0f, -(1 << 30))));
  EXPECT_TRUE(std::isnan(divide_exactly(std::numeric_limits<Real>::quiet_NaN(), 1 << 30)));
  EXPECT_EQ(divide_exactly(-std::numeric_limits<Real>::infinity(), 1 << 30),
            -std::numeric_limits<Real>::infinity());
}

TEST(ExactDivide, IsThePlainFloatQuotientForSmallCounts) {
  for (const Integer n : {1, 3, 7, 1000, 1 << 24}) {
    for (const Real x : {1.0f, 0.1f, 123456.7f, 3.0e38f}) {
      EXPECT_EQ(divide_exactly(x, n), x / static_cast<Real>(n));
      EXPECT_EQ(divide_exactly(x, n), reference_quotient(x, n));
    }
  }
}

}  // namespace
}  // namespace qorv
