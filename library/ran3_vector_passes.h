// Ran3's table passes in vectors of 8 words, written once for every vector unit: with AVX2 or
// AVX-512, the whole table stays in seven vector registers from the first pass to the last.
//
// A file that compiles this for a unit includes it after its QORV_TARGET_PUSH, and after every
// header it needs (ran3_passes_prelude.h). Everything here has internal linkage, so that no copy
// compiled for one unit stands in for another's.
#pragma once

#include <cstddef>
#include <cstdint>

#include <qorv/detail/ran3.h>
#include <qorv/detail/ran3_jump.h>
#include <qorv/types.h>

namespace qorv::detail {

namespace {

constexpr auto size = static_cast<std::size_t>(ran3::table_size);

typedef std::uint32_t Words __attribute__((vector_size(32)));
typedef std::int32_t Values __attribute__((vector_size(32)));  // the same words, all below 2^31
typedef double Doubles __attribute__((vector_size(64)));
typedef float Floats __attribute__((vector_size(32)));

// a - b modulo 10^9, for a and b below it: the difference, or the difference plus 10^9 where it
// wrapped; the smaller of the two as unsigned words is the right one.
[[gnu::always_inline]] inline Words wrap_difference(Words a, Words b) {
  const Words d = a - b, e = d + static_cast<std::uint32_t>(ran3::modulus);
  return d < e ? d : e;
}

// Words 7 to 14 of the pair (a, b): the last word of a and the first seven of b. Spelled so that
// both g++ and clang take it.
[[gnu::always_inline]] inline Words seven_on(const Words& a, const Words& b) {
  return __builtin_shufflevector(a, b, 7, 8, 9, 10, 11, 12, 13, 14);
}

// The table's slots 1 .. 55 as words 0 .. 54 of seven vectors; word 55 is kept at 0's difference
// with slot 32 and never read or handed out. A pass replaces words 0 .. 23 by their difference
// with words 31 .. 54 (not yet replaced), then 24 .. 47 and 48 .. 54 by their difference with the
// words 24 before them (just replaced): whole vectors but for the first run, whose partners start
// 7 words into a vector.
[[gnu::always_inline]] inline void vector_passes(ran3::Table& table, Real* out,
                                                 std::size_t passes) {
  Words t[7];
  __builtin_memcpy(t, &table[1], 7 * sizeof(Words) - sizeof(std::uint32_t));
  t[6][7] = 0;
  constexpr double scale = static_cast<double>(ran3::scale);
  for (std::size_t p = 0; p < passes; ++p, out += size) {
    for (std::size_t k = 0; k < 3; ++k) t[k] = wrap_difference(t[k], seven_on(t[3 + k], t[4 + k]));
    for (std::size_t k = 3; k < 7; ++k) t[k] = wrap_difference(t[k], t[k - 3]);
    // ran3::deviate of each word: the product in double, rounded once.
    for (std::size_t k = 0; k < 7; ++k) {
      const Doubles d = __builtin_convertvector(__builtin_bit_cast(Values, t[k]), Doubles);
      const Floats f = __builtin_convertvector(d * scale, Floats);
      // The last vector's eighth word goes where the next pass's first value will.
      if (k < 6 || p + 1 < passes)
        __builtin_memcpy(out + 8 * k, &f, sizeof f);
      else
        __builtin_memcpy(out + 8 * k, &f, 7 * sizeof(Real));
    }
  }
  __builtin_memcpy(&table[1], t, size * sizeof(std::uint32_t));
}

}  // namespace

}  // namespace qorv::detail
