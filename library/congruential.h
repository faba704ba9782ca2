// A linear congruential step x -> MOD(a * x + c, m).
#pragma once

#include <cstdint>

#include "library.h"
#include "wrapping_arithmetic.h"

namespace qorv {

struct Congruential {
  Integer modulus, multiplier, increment;

  // For x in 0 .. m-1 the sum a * x + c never leaves the Integer range, so the unsigned step is
  // the Integer one, and the quotient that step forms alongside the product is exact.
  constexpr bool step_stays_in_range() const {
    if (!(modulus > 0 && multiplier > 0 && increment >= 0)) return false;
    const std::uint64_t largest = static_cast<std::uint64_t>(multiplier) * (modulus - 1) +
                                  static_cast<std::uint64_t>(increment);
    const auto top = static_cast<std::uint64_t>(modulus - 1);
    const std::uint64_t excess = slot_reciprocal() * static_cast<std::uint64_t>(modulus) -
                                 (std::uint64_t{slots} << slot_shift);
    return largest <= INT32_MAX && largest * static_cast<std::uint64_t>(modulus) < (one << shift) &&
           largest <= UINT64_MAX / reciprocal() && top * excess < (one << slot_shift) &&
           top <= UINT64_MAX / slot_reciprocal();
  }

  // For a state already in 0 .. m-1. The quotient q of t = a * x + c by m is formed from x in
  // parallel with t, as floor((x * a * r + c * r) / 2^shift) with r = ceil(2^shift / m), so that
  // only one multiplication follows the first on the path from x to the next state t - q * m. It
  // is exact when t * m < 2^shift: the excess t * (r - 2^shift / m) / 2^shift is then below 1 / m,
  // while the fraction of t / m is at most 1 - 1 / m.
  constexpr Integer step(Integer x) const {
    const auto u = static_cast<std::uint32_t>(x);
    const std::uint32_t t =
        static_cast<std::uint32_t>(multiplier) * u + static_cast<std::uint32_t>(increment);
    const auto q =
        static_cast<std::uint32_t>((u * (static_cast<std::uint64_t>(multiplier) * reciprocal()) +
                                    static_cast<std::uint64_t>(increment) * reciprocal()) >>
                                   shift);
    return static_cast<Integer>(t - q * static_cast<std::uint32_t>(modulus));
  }

  // The slot, 0 .. 96, of a 97-slot shuffle table that a state x in 0 .. m-1 picks:
  // floor(97 x / m), as floor(x * r / 2^40) with r = ceil(97 * 2^40 / m), one multiplication. That
  // is exact when x * (r * m - 97 * 2^40) < 2^40, for the same reason as the quotient in step.
  static constexpr Integer slots = 97;
  constexpr Integer slot(Integer x) const {
    return static_cast<Integer>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * slot_reciprocal()) >>
        slot_shift);
  }

  // For any x: the sum wraps as 32-bit hardware arithmetic does, and the remainder is taken of the
  // wrapped (possibly negative) value.
  constexpr Integer step_wrapping(Integer x) const {
    return MOD(wrapping::mul_add(multiplier, x, increment), modulus);
  }

 private:
  static constexpr int shift = 50;
  static constexpr std::uint64_t one = 1;
  constexpr std::uint64_t reciprocal() const {
    return (one << shift) / static_cast<std::uint64_t>(modulus) + 1;
  }
  static constexpr int slot_shift = 40;
  constexpr std::uint64_t slot_reciprocal() const {
    return (std::uint64_t{slots} << slot_shift) / static_cast<std::uint64_t>(modulus) + 1;
  }
};

}  // namespace qorv
