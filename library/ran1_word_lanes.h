// Ran1's fill in lanes of 32-bit words: each generator's state in a word, stepped once per draw in
// single-precision arithmetic, the slot from it, and the draw's fraction in double precision. A
// lane's step is the single step x -> a x + c mod m, whose sum stays below 2^31, so that a word
// holds it and no lane needs 64-bit products.
//
// Written once for a Unit, which gives the word, float and double types and the one operation
// that differs between instruction sets, a multiply-add fused or not: the vector fills instantiate
// it with the compiler's vectors, the exhaustive test with plain scalars (ScalarUnit below), so
// that it runs, state by state and pair by pair, the arithmetic of the lanes.
//
// A file that compiles this for a vector unit includes it after its QORV_TARGET_PUSH, so that every
// function here is compiled for the unit's instructions; each instantiation takes that file's own
// Unit type, so that no copy compiled for one unit stands in for another's.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include <qorv/detail/congruential.h>
#include <qorv/detail/ran1.h>

namespace qorv::detail::ran1_words {

// The constants of one generator's step, as words and floats (rounded to single precision).
template <class Words, class Floats>
struct StepConstants {
  Words multiplier, increment, modulus;
  Floats reciprocal;     // 1 / m
  Floats ratio, offset;  // a / m and c / m
};

// Everything the lanes multiply or add by, as scalars or, for the vector fills, each broadcast to
// a vector, which they keep in memory rather than rebuild where registers run out.
template <class Words, class Floats, class Doubles>
struct Constants {
  StepConstants<Words, Floats> step1, step2, step3;
  Floats slot_scale;
  Doubles scale1, scale2;
  Words midpoint_offset, midpoint_mask;

  // The same constants as other types, each value converted or broadcast.
  template <class ToWords, class ToFloats, class ToDoubles>
  constexpr Constants<ToWords, ToFloats, ToDoubles> as() const {
    const auto step = [](const StepConstants<Words, Floats>& s) {
      return StepConstants<ToWords, ToFloats>{ToWords{} + s.multiplier, ToWords{} + s.increment,
                                              ToWords{} + s.modulus,    ToFloats{} + s.reciprocal,
                                              ToFloats{} + s.ratio,     ToFloats{} + s.offset};
    };
    return {step(step1),
            step(step2),
            step(step3),
            ToFloats{} + slot_scale,
            ToDoubles{} + scale1,
            ToDoubles{} + scale2,
            ToWords{} + midpoint_offset,
            ToWords{} + midpoint_mask};
  }
};

consteval StepConstants<std::uint32_t, float> step_of(const Congruential& g) {
  const auto m = static_cast<double>(g.modulus);
  return {static_cast<std::uint32_t>(g.multiplier), static_cast<std::uint32_t>(g.increment),
          static_cast<std::uint32_t>(g.modulus),    static_cast<float>(1.0 / m),
          static_cast<float>(g.multiplier / m),     static_cast<float>(g.increment / m)};
}

// The slot's single-precision product (slot below) is proven for this table size alone.
static_assert(ran1::generator3.slots == 97);

// ran1::fraction's midpoint test reads the double's low 29 bits only: its offset and mask fit a
// word, so the lanes make it on the low 32 bits.
static_assert(ran1::midpoint_offset < (std::int64_t{1} << 32) &&
              ran1::midpoint_mask < (std::int64_t{1} << 32));

inline constexpr Constants<std::uint32_t, float, double> constants{
    step_of(ran1::generator1),
    step_of(ran1::generator2),
    step_of(ran1::generator3),
    static_cast<float>(static_cast<double>(ran1::generator3.slots) / ran1::generator3.modulus),
    static_cast<double>(ran1::scale1),
    static_cast<double>(ran1::scale2),
    static_cast<std::uint32_t>(ran1::midpoint_offset),
    static_cast<std::uint32_t>(ran1::midpoint_mask)};

// One step of each lane, x -> MOD(a x + c, m) for x in 0 .. m-1. t = a x + c < 2^31. The
// quotient q, t / m in single precision rounded to the nearest integer, is floor(t / m) or one
// more (the exhaustive test checks every state), so r = t - q m is MOD(t, m), or that less m,
// which as an unsigned word lies far above: the smaller of r and r + m is the remainder.
// Without a fused multiply-add, q is formed from t's float times 1 / m; with one, from x's, as
// x (a / m) + c / m rounded once, so that it does not wait on the product.
template <class Unit, class Step>
[[gnu::always_inline]] inline typename Unit::Words step(typename Unit::Words x, const Step& s) {
  using Words = typename Unit::Words;
  const Words t = x * s.multiplier + s.increment;
  Words q;
  if constexpr (Unit::fused)
    q = Unit::round(Unit::mul_add(Unit::to_float(x), s.ratio, s.offset));
  else
    q = Unit::round(Unit::to_float(t) * s.reciprocal);
  const Words r = t - q * s.modulus;
  const Words r_up = r + s.modulus;
  return Unit::min(r, r_up);
}

// The slot, 0 .. 96, that a third-generator state picks: floor(97 x / m3), truncated from x's
// float (exact, below 2^24) times 97 / m3 rounded to single precision, a product that the
// exhaustive test checks for every state.
template <class Unit, class Constants>
[[gnu::always_inline]] inline typename Unit::Words slot(typename Unit::Words x,
                                                        const Constants& k) {
  return Unit::truncate(Unit::to_float(x) * k.slot_scale);
}

// ran1::fraction's double from the lanes' states: (x1 + x2 * scale2) * scale1, the product exact,
// so that fusing it with the sum changes nothing.
template <class Unit, class Doubles, class Constants>
[[gnu::always_inline]] inline Doubles fraction_double(Doubles x1, Doubles x2, const Constants& k) {
  return Unit::mul_add(x2, k.scale2, x1) * k.scale1;
}

// ran1::fraction's midpoint test on the double's low 32 bits: 0 just where the exact path must
// decide. The lanes keep the smallest over a block.
template <class Words, class Constants>
[[gnu::always_inline]] inline Words midpoint_distance(Words low_bits, const Constants& k) {
  return (low_bits + k.midpoint_offset) & k.midpoint_mask;
}

// The lanes' operations on one value each, as the instructions do them: a signed word to float,
// a float truncated or rounded to nearest (ties to even, the default rounding) to a word, and the
// multiply-add, fused (one rounding) or not.
template <bool is_fused>
struct ScalarUnit {
  static constexpr bool fused = is_fused;
  using Words = std::uint32_t;
  using Doubles = double;
  static float to_float(Words x) { return static_cast<float>(static_cast<std::int32_t>(x)); }
  static Words truncate(float f) { return static_cast<Words>(static_cast<std::int32_t>(f)); }
  static Words round(float f) {
    return static_cast<Words>(static_cast<std::int32_t>(std::nearbyint(f)));
  }
  static Words min(Words a, Words b) { return a < b ? a : b; }
  template <class Real>
  static Real mul_add(Real a, Real b, Real c) {
    if constexpr (fused) {
      return std::fma(a, b, c);
    } else {
      const Real product = a * b;  // rounded here: the library compiles with -ffp-contract=off
      return product + c;
    }
  }
};

}  // namespace qorv::detail::ran1_words
