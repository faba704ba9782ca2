// A linear congruential step x -> MOD(a * x + c, m).
#pragma once

#include <cstdint>

#include <qorv/detail/wrapping.h>
#include <qorv/types.h>

namespace qorv::detail {

struct Congruential {
  Integer modulus, multiplier, increment;

  // For x in 0 .. m-1 the sum a * x + c never leaves the Integer range, so the unsigned step is
  // the Integer one, and both the remainder step reads off and the slot are exact.
  constexpr bool step_stays_in_range() const {
    if (!(modulus > 0 && multiplier > 0 && increment >= 0)) return false;
    const std::uint64_t largest =
        static_cast<std::uint64_t>(multiplier) * static_cast<std::uint64_t>(modulus - 1) +
        static_cast<std::uint64_t>(increment);
    const auto top = static_cast<std::uint64_t>(modulus - 1);
    const std::uint64_t excess = slot_reciprocal() * static_cast<std::uint64_t>(modulus) -
                                 (std::uint64_t{slots} << slot_shift);
    return largest <= INT32_MAX && top * excess < (std::uint64_t{1} << slot_shift) &&
           top <= UINT64_MAX / slot_reciprocal();
  }

  // For a state already in 0 .. m-1: the remainder of t = a * x + c read straight off the
  // fraction of t / m held in 64 bits, f = t * r mod 2^64 with r = floor((2^64 - 1) / m) + 1, as
  // floor(f * m / 2^64), exact for every t below 2^32 and as far as step_is_exact() says. f is
  // formed from x directly, so only two multiplications lie on the path from one state to the next.
  constexpr Integer step(Integer x) const {
    const std::uint64_t r = fraction_reciprocal();
    const std::uint64_t f = static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) *
                                (r * static_cast<std::uint64_t>(multiplier)) +
                            r * static_cast<std::uint64_t>(increment);
    return static_cast<Integer>(high_product(f, static_cast<std::uint64_t>(modulus)));
  }

  // The slot, 0 .. 96, of a 97-slot shuffle table that a state x in 0 .. m-1 picks:
  // floor(97 x / m), as floor(x * r / 2^40) with r = ceil(97 * 2^40 / m), one multiplication. The
  // reciprocal's excess e = r * m - 97 * 2^40 adds x * e / (m * 2^40) to 97 x / m, whose fraction
  // is at most (m - 1) / m: the floor holds while that addition stays below 1 / m, x * e < 2^40.
  static constexpr Integer slots = 97;
  constexpr Integer slot(Integer x) const {
    return static_cast<Integer>(
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * slot_reciprocal()) >>
        slot_shift);
  }

  // The same sequence two steps at a time, x -> MOD(a^2 x + (a + 1) c, m): two interleaved lanes of
  // it halve the chain of multiplications per value. Its sum leaves 32 bits, so only step applies,
  // where step_is_exact() says so.
  constexpr Congruential two_steps() const {
    const auto m = static_cast<std::uint64_t>(modulus);
    const auto a = static_cast<std::uint64_t>(multiplier);
    const auto c = static_cast<std::uint64_t>(increment);
    return {modulus, static_cast<Integer>(a * a % m), static_cast<Integer>((a + 1) * c % m)};
  }

  // Whether step is exact for every state in 0 .. m-1, whatever the size of the sum t = a x + c.
  // With t = q m + s and r m = 2^64 + e: f = t r mod 2^64 = (s 2^64 + e t) / m while that is below
  // 2^64, and then floor(f m / 2^64) = s + floor(e t / 2^64): exact while e t < 2^64.
  constexpr bool step_is_exact() const {
    if (!(modulus > 0 && multiplier >= 0 && increment >= 0)) return false;
    const auto m = static_cast<std::uint64_t>(modulus);
    const std::uint64_t largest =
        static_cast<std::uint64_t>(multiplier) * (m - 1) + static_cast<std::uint64_t>(increment);
    const std::uint64_t excess = fraction_reciprocal() * m;  // e, the product taken mod 2^64
    return excess == 0 || largest <= UINT64_MAX / excess;
  }

  // For any x: the sum wraps as 32-bit hardware arithmetic does, and the remainder is taken of the
  // wrapped (possibly negative) value.
  constexpr Integer step_wrapping(Integer x) const {
    return MOD(wrapping::mul_add(multiplier, x, increment), modulus);
  }

 private:
  constexpr std::uint64_t fraction_reciprocal() const {
    return UINT64_MAX / static_cast<std::uint64_t>(modulus) + 1;
  }

  // floor(f * m / 2^64), for m below 2^32.
  static constexpr std::uint64_t high_product(std::uint64_t f, std::uint64_t m) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 Wide;
    return static_cast<std::uint64_t>(static_cast<Wide>(f) * m >> 64);
#else
    return ((f >> 32) * m + ((f & 0xffffffffu) * m >> 32)) >> 32;
#endif
  }

  static constexpr int slot_shift = 40;
  constexpr std::uint64_t slot_reciprocal() const {
    return (std::uint64_t{slots} << slot_shift) / static_cast<std::uint64_t>(modulus) + 1;
  }
};

}  // namespace qorv::detail
