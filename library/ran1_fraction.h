// RAN1's table value: the binary32 value nearest to the exact real (g1 + g2 * scale2) * scale1,
// ties to even, where the scales are the binary32 roundings of 1/259200 and 1/134456.
#pragma once

#include <bit>
#include <cstdint>

#include "library.h"

namespace qorv::ran1 {

inline constexpr Integer modulus1 = 259200;
inline constexpr Integer modulus2 = 134456;
inline constexpr auto scale1 = static_cast<Real>(1.0 / modulus1);
inline constexpr auto scale2 = static_cast<Real>(1.0 / modulus2);

namespace detail {

// A positive normal float as significand * 2^-shift, the significand a 24-bit integer.
struct Binary {
  std::uint64_t significand;
  int shift;
};

constexpr Binary binary(Real x) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  return {(bits & 0x7fffffu) | 0x800000u, 150 - static_cast<int>(bits >> 23)};
}

constexpr Real power_of_two(int e) { return std::bit_cast<Real>(static_cast<std::uint32_t>(127 + e) << 23); }

inline constexpr Binary s1 = binary(scale1);
inline constexpr Binary s2 = binary(scale2);

}  // namespace detail

// Why this is exact: with scale_i = S_i * 2^-k_i, the value is N * S1 * 2^-(k1 + k2) with the
// integer N = g1 * 2^k2 + g2 * S2 < 2^60. Its product with S1 (< 2^84) is formed exactly in
// 128 bits and rounded to 24 bits exactly once, by the hardware's correctly rounded conversion
// from a 63-bit integer; the bits shifted out below that integer only matter as a sticky bit,
// which is kept. The final power of two is exact because every result is a normal float.
inline Real fraction(Integer g1, Integer g2) {
  using detail::s1, detail::s2;
  static_assert(s1.shift + s2.shift < 126 && s2.shift + 19 < 64);
  const std::uint64_t n = (static_cast<std::uint64_t>(g1) << s2.shift) +
                          static_cast<std::uint64_t>(g2) * s2.significand;
  const unsigned __int128 p = static_cast<unsigned __int128>(n) * s1.significand;
  const auto high = static_cast<std::uint64_t>(p >> 64);
  const auto low = static_cast<std::uint64_t>(p);
  if (high == 0 && low >> 63 == 0) {
    return static_cast<Real>(static_cast<std::int64_t>(low)) * detail::power_of_two(-(s1.shift + s2.shift));
  }
  // Bring p below 2^63; high < 2^20, so the shift is 1 .. 21.
  const int shift = 65 - std::countl_zero(high);
  const auto kept = static_cast<std::uint64_t>(p >> shift);
  const bool sticky = (low & ((std::uint64_t{1} << shift) - 1)) != 0;
  return static_cast<Real>(static_cast<std::int64_t>(kept | sticky)) *
         detail::power_of_two(shift - (s1.shift + s2.shift));
}

}  // namespace qorv::ran1
