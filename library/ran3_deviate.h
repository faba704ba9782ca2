// RAN3's deviate: u * scale for u in 0 .. 999999999, scale the binary32 rounding of 1/10^9.
#pragma once

#include "library.h"

namespace qorv::ran3 {

inline constexpr Integer modulus = 1000000000;
inline constexpr auto scale = static_cast<Real>(1.0 / modulus);

// The product has up to 54 bits, so the double product may round; the exhaustive check shows that
// rounding it once more to binary32 still gives the binary32 value nearest the exact product, for
// every u.
constexpr Real deviate(Integer u) {
  return static_cast<Real>(static_cast<double>(u) * static_cast<double>(scale));
}

}  // namespace qorv::ran3
