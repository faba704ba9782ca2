// RAN2's deviate: y * scale for y in 0 .. 714024, scale the binary32 rounding of 1/714025.
#pragma once

#include "library.h"

namespace qorv::ran2 {

inline constexpr Integer modulus = 714025;
inline constexpr auto scale = static_cast<Real>(1.0 / modulus);

// The binary32 product y * scale. y has 20 bits and scale 24, so the double product is exact and
// its one rounding to binary32 is the float product's. Formed in double, it cannot be fused with a
// caller's float addition into a multiply-add that would skip that rounding.
constexpr Real deviate(Integer y) {
  return static_cast<Real>(static_cast<double>(y) * static_cast<double>(scale));
}

}  // namespace qorv::ran2
