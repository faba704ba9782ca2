// RAN2's congruential generator and its deviate: y * scale for y in 0 .. modulus-1, scale the
// binary32 rounding of 1 / modulus.
#pragma once

#include <array>

#include <qorv/detail/congruential.h>
#include <qorv/types.h>

namespace qorv::detail::ran2 {

inline constexpr Congruential generator{714025, 1366, 150889};
static_assert(generator.step_stays_in_range());

// The shuffle table of the generator's values, one slot for each it picks: slot j at [j - 1].
using Table = std::array<Integer, Congruential::slots>;

inline constexpr Integer modulus = generator.modulus;
inline constexpr auto scale = static_cast<Real>(1.0 / modulus);

// The binary32 product y * scale. y has 20 bits and scale 24, so the double product is exact and
// its one rounding to binary32 is the float product's. Formed in double, it cannot be fused with a
// caller's float addition into a multiply-add that would skip that rounding.
constexpr Real deviate(Integer y) {
  return static_cast<Real>(static_cast<double>(y) * static_cast<double>(scale));
}

}  // namespace qorv::detail::ran2
