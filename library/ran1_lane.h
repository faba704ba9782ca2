// One lane of Ran1's vector fill: a draw's fraction in double precision, whether a binary32
// midpoint lies near it, and its rounding. Written once for the compiler's vectors of doubles and
// for a plain double, so that the exhaustive test runs, pair by pair, the arithmetic of the lanes.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include <qorv/detail/ran1.h>

// Always inlined into code compiled for the vectors' instruction set: no call passes a vector, so
// the ABI the compiler warns of is never used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace qorv::detail::ran1_lane {

// Whether the lane is a plain double rather than a vector of them.
template <class Doubles>
inline constexpr bool is_scalar = std::is_same_v<Doubles, double>;

// ran1::fraction's double, within 2 units in its last place of the exact value.
template <class Doubles>
[[gnu::always_inline]] inline Doubles fraction_double(Doubles x1, Doubles x2) {
  return (x1 + x2 * static_cast<double>(ran1::scale2)) * static_cast<double>(ran1::scale1);
}

// Negative (the sign bit set) where a binary32 midpoint may lie too near d to round it directly:
// ran1::fraction's test, in the window it defines. Mask is std::int64_t for a double, the vector
// of as many 64-bit integers for a vector. The masked sum is 0 .. 2^29 - 16, and 0 just where the
// test holds; less one, it is negative just there. Arithmetic, so that in a vector no comparison
// leaves the vector registers.
template <class Mask, class Doubles>
[[gnu::always_inline]] inline Mask near_midpoint(Doubles d) {
  const auto bits = std::bit_cast<Mask>(d);
  return ((bits + ran1::midpoint_offset) & ran1::midpoint_mask) - 1;
}

// d rounded to binary32, to nearest: the draw's fraction unless near_midpoint says otherwise.
template <class Floats, class Doubles>
[[gnu::always_inline]] inline Floats rounded(Doubles d) {
  if constexpr (is_scalar<Doubles>)
    return static_cast<Floats>(d);
  else
    return __builtin_convertvector(d, Floats);
}

}  // namespace qorv::detail::ran1_lane

#pragma GCC diagnostic pop
