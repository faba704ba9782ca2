// A linear congruential step x -> MOD(a * x + c, m).
#pragma once

#include <cstdint>

#include "library.h"
#include "wrapping_arithmetic.h"

namespace qorv {

struct Congruential {
  Integer modulus, multiplier, increment;

  // For x in 0 .. m-1 the sum a * x + c never leaves the Integer range, so the unsigned step is
  // the Integer one, and the compiler can turn the remainder by a constant into multiplications.
  constexpr bool step_stays_in_range() const {
    return modulus > 0 && multiplier > 0 && increment >= 0 &&
           static_cast<std::int64_t>(multiplier) * (modulus - 1) + increment <= INT32_MAX;
  }

  // For a state already in 0 .. m-1.
  constexpr Integer step(Integer x) const {
    return static_cast<Integer>(
        (static_cast<std::uint32_t>(multiplier) * static_cast<std::uint32_t>(x) +
         static_cast<std::uint32_t>(increment)) %
        static_cast<std::uint32_t>(modulus));
  }

  // For any x: the sum wraps as 32-bit hardware arithmetic does, and the remainder is taken of the
  // wrapped (possibly negative) value.
  constexpr Integer step_wrapping(Integer x) const {
    return MOD(wrapping::mul_add(multiplier, x, increment), modulus);
  }
};

}  // namespace qorv
