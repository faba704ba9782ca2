// What of a seed the generators read: RAN1 only the remainder (increment - seed) mod m1 of its
// first generator, and RAN3 only u = (1618033 - |seed|) mod 10^9. Each analysis that walks the
// seeds by their remainders goes from a remainder to a seed here.
#pragma once

#include <cstdint>
#include <cstdlib>

#include <qorv/detail/ran1.h>
#include <qorv/detail/ran3.h>

#include "number_theory.h"

namespace streams {

inline std::int64_t ran1_remainder(qorv::Integer seed) {
  const auto& g = qorv::detail::ran1::generator1;
  return remainder(std::int64_t{g.increment} - seed, g.modulus);
}

// The seed with RAN1 remainder v, 0 .. m1-1: all negative, as RAN1 asks.
inline qorv::Integer ran1_seed_of(std::int64_t v) {
  const auto& g = qorv::detail::ran1::generator1;
  return static_cast<qorv::Integer>(g.increment - g.modulus - v);
}

// For every seed but -2147483648, which RAN3 refuses.
inline std::int64_t ran3_remainder(qorv::Integer seed) {
  namespace ran3 = qorv::detail::ran3;
  return remainder(ran3::seed_constant - std::abs(std::int64_t{seed}), ran3::modulus);
}

// The positive seed with RAN3 remainder u, 0 .. 10^9-1.
inline qorv::Integer ran3_seed_of(std::int64_t u) {
  namespace ran3 = qorv::detail::ran3;
  return static_cast<qorv::Integer>(remainder(ran3::seed_constant - u, ran3::modulus));
}

}  // namespace streams
