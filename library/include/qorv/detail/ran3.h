// RAN3's subtractive generator: a table of 55 integers modulo 10^9, each new value the difference
// of the value it replaces and the one 31 slots further on, cyclically; and its deviate, u * scale
// for u in 0 .. modulus-1, scale the binary32 rounding of 1 / modulus.
#pragma once

#include <array>

#include <qorv/types.h>

namespace qorv::detail::ran3 {

inline constexpr Integer modulus = 1000000000;
inline constexpr Integer table_size = 55;  // slots 1 .. 55
inline constexpr Integer lag = 31;         // a slot is replaced by its difference with slot + 31
inline constexpr Integer seed_constant = 1618033;
// Seeding fills slots 1 .. 54 in steps of 21 (coprime with 55, so each once) and then mixes the
// whole table this many times over.
inline constexpr Integer fill_stride = 21;
inline constexpr int mixing_rounds = 4;

using Table = std::array<Integer, table_size + 1>;  // slots 1 .. 55; slot 0 is unused

inline constexpr auto scale = static_cast<Real>(1.0 / modulus);

// The slot lag places after slot a, cyclically in 1 .. 55.
constexpr Integer lagged(Integer a) {
  return a > table_size - lag ? a + lag - table_size : a + lag;
}

// Brings a difference of two values in 0 .. modulus-1 back into that range.
constexpr Integer wrap(Integer difference) {
  return difference < 0 ? difference + modulus : difference;
}

// The product has up to 54 bits, so the double product may round; the exhaustive check shows that
// rounding it once more to binary32 still gives the binary32 value nearest the exact product, for
// every u.
constexpr Real deviate(Integer u) {
  return static_cast<Real>(static_cast<double>(u) * static_cast<double>(scale));
}

}  // namespace qorv::detail::ran3
