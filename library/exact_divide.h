// The binary32 quotient of a Real by an Integer, rounded once from the exact quotient.
#pragma once

#include <bit>
#include <cstdint>

#include <qorv/types.h>

namespace qorv::detail {

// Up to 2^24, n is an exact float and the float division rounds once. Beyond, no float holds n,
// and the double quotient would round twice; the quotient is then formed in integers instead.
inline Real divide_exactly(Real x, Integer n) {
  if (n >= -(1 << 24) && n <= (1 << 24)) return x / static_cast<Real>(n);
  const auto bits = std::bit_cast<std::uint32_t>(x);
  const auto biased_exponent = static_cast<int>(bits >> 23 & 0xff);
  if (biased_exponent == 0xff || (bits & 0x7fffffffu) == 0) {
    return static_cast<Real>(x / static_cast<double>(n));  // infinity, NaN and zero are exact
  }
  // |x| = significand * 2^exponent, the significand brought to 24 bits for subnormals too.
  std::uint64_t significand = bits & 0x7fffffu;
  int exponent = -149;
  if (biased_exponent != 0) {
    significand |= 0x800000u;
    exponent = biased_exponent - 150;
  } else {
    const int normalise = std::countl_zero(significand) - 40;
    significand <<= normalise;
    exponent -= normalise;
  }
  // The dividend has 58 bits and |n| at most 32, so the quotient has at least 27; with a sticky
  // bit for a non-zero remainder below them, its one rounding to binary32 is the exact quotient's.
  const std::uint64_t magnitude = n < 0
                                      ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(n))
                                      : static_cast<std::uint64_t>(n);
  const std::uint64_t dividend = significand << 34;
  const std::uint64_t quotient = dividend / magnitude | (dividend % magnitude != 0);
  // Scaling by a power of two is exact in double, whose range holds every such quotient.
  const auto scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + exponent - 34) << 52);
  const auto q = static_cast<Real>(static_cast<double>(quotient) * scale);
  return (bits >> 31 != 0) != (n < 0) ? -q : q;
}

}  // namespace qorv::detail
