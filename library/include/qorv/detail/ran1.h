// RAN1's three congruential generators and its table value: the binary32 value nearest to the exact
// real (g1 + g2 * scale2) * scale1, ties to even, where the scales are the binary32 roundings of
// 1 / modulus1 and 1 / modulus2. The third generator picks the slot.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include <qorv/detail/congruential.h>
#include <qorv/types.h>

namespace qorv::detail::ran1 {

inline constexpr Congruential generator1{259200, 7141, 54773};
inline constexpr Congruential generator2{134456, 8121, 28411};
inline constexpr Congruential generator3{243000, 4561, 51349};
static_assert(generator1.step_stays_in_range() && generator2.step_stays_in_range() &&
              generator3.step_stays_in_range());

// The shuffle table of table values, one slot for each that generator3 picks: slot j at [j - 1].
using Table = std::array<Real, Congruential::slots>;

inline constexpr Integer modulus1 = generator1.modulus;
inline constexpr Integer modulus2 = generator2.modulus;
inline constexpr auto scale1 = static_cast<Real>(1.0 / modulus1);
inline constexpr auto scale2 = static_cast<Real>(1.0 / modulus2);

// A positive normal float as significand * 2^-shift, the significand a 24-bit integer.
struct Binary {
  std::uint64_t significand;
  int shift;
};

constexpr Binary binary(Real x) {
  const auto bits = std::bit_cast<std::uint32_t>(x);
  return {(bits & 0x7fffffu) | 0x800000u, 150 - static_cast<int>(bits >> 23)};
}

constexpr Real power_of_two(int e) {
  return std::bit_cast<Real>(static_cast<std::uint32_t>(127 + e) << 23);
}

inline constexpr Binary s1 = binary(scale1);
inline constexpr Binary s2 = binary(scale2);

// Why this is exact: with scale_i = S_i * 2^-k_i, the value is n * S1 * 2^-(k1 + k2) with the
// integer n = g1 * 2^k2 + g2 * S2 < 2^60. Its product p with S1 (< 2^84) is formed exactly in two
// 64-bit limbs and rounded to 24 bits exactly once, by the hardware's correctly rounded conversion
// from a 63-bit integer; the bits of p shifted out below that integer only matter as a sticky bit,
// which is kept. The final power of two is exact because every result is a normal float.
constexpr Real exact_fraction(Integer g1, Integer g2) {
  static_assert(s1.shift + s2.shift < 126 && s2.shift + 19 < 64);
  const std::uint64_t n = (static_cast<std::uint64_t>(g1) << s2.shift) +
                          static_cast<std::uint64_t>(g2) * s2.significand;
  // p = top * 2^32 + bottom, with top < 2^53.
  const std::uint64_t low_product = (n & 0xffffffffu) * s1.significand;
  const std::uint64_t top = (n >> 32) * s1.significand + (low_product >> 32);
  const std::uint64_t bottom = low_product & 0xffffffffu;
  constexpr int scale_shift = s1.shift + s2.shift;
  if (top >> 31 == 0) {  // p < 2^63
    return static_cast<Real>(static_cast<std::int64_t>(top << 32 | bottom)) *
           power_of_two(-scale_shift);
  }
  // Keep the top 63 bits of p: shift is 1 .. 21.
  const int shift = 33 - std::countl_zero(top);
  const std::uint64_t kept = top << (32 - shift) | bottom >> shift;
  const bool sticky = (bottom & ((std::uint64_t{1} << shift) - 1)) != 0;
  return static_cast<Real>(static_cast<std::int64_t>(kept | sticky)) *
         power_of_two(shift - scale_shift);
}

// The same value, in double precision where that is safe, which is nearly always. g2 * scale2 is
// exact (18 + 24 bits), and the sum and the product round once each, so the double d lies within
// 2 units in its last place of the exact value. Rounding d to binary32 then gives the exact value's
// rounding unless a midpoint between two floats lies that close; such a midpoint would leave the 29
// bits of d below binary32's precision within 2 of half their range. Where they lie in
// half - 8 .. half + 7, a margin of 4 at least, the exact path decides: those bits plus
// midpoint_offset are then 0 .. 15 modulo 2^29, which one test of bits 4 to 28 (midpoint_mask)
// tells. The bulk fill's lanes make the same test. The product being exact, a compiler that fuses
// it with the sum changes nothing.
inline constexpr std::int64_t midpoint_offset = (std::int64_t{1} << 28) + 8;
inline constexpr std::int64_t midpoint_mask = (std::int64_t{1} << 29) - 16;

constexpr Real fraction(Integer g1, Integer g2) {
  const double d =
      (static_cast<double>(g1) + static_cast<double>(g2) * static_cast<double>(scale2)) *
      static_cast<double>(scale1);
  if (((std::bit_cast<std::int64_t>(d) + midpoint_offset) & midpoint_mask) == 0) [[unlikely]]
    return exact_fraction(g1, g2);
  return static_cast<Real>(d);
}

}  // namespace qorv::detail::ran1
