#include "generators.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include <qorv/detail/ran2.h>
#include <qorv/library.h>

namespace qorv::quality {
namespace {

// RAN1 and RAN3 return floats: their top 24 fractional bits are the ones with a full, uniform
// resolution over [0, 1), so a draw is floor(u * 2^24). An exact 1.0 (both can return it) has no
// 24-bit code and is drawn again.
Draw top_24_bits(GeneratorEntry entry, std::int32_t seed) {
  return [entry, state = Integer{-seed}]() mutable -> std::uint32_t {
    for (;;) {
      const Real u = entry(state);
      if (u >= 0.0F && u < 1.0F) return static_cast<std::uint32_t>(static_cast<double>(u) * 0x1p24);
      if (u != 1.0F) throw std::domain_error("deviate outside [0, 1]");
    }
  };
}

// RAN2's result is one of the 714025 values k / 714025 (k the congruential value it shuffled
// out), so k is recovered exactly. 714025 is no power of two: keeping the k below 2^19 (73% of
// them) gives 19 exactly uniform bits; any other cut would weight some values twice.
Draw ran2_low_19_bits(std::int32_t seed) {
  return [state = Integer{-seed}]() mutable -> std::uint32_t {
    for (;;) {
      constexpr long modulus = detail::ran2::modulus;
      const long k = std::lround(static_cast<double>(RAN2(state)) * modulus);
      if (k < 0 || k >= modulus) throw std::domain_error("RAN2 deviate off its grid");
      if (k < (1L << 19)) return static_cast<std::uint32_t>(k);
    }
  };
}

Draw mt19937_words(std::int32_t seed) {
  return [engine = std::mt19937(static_cast<std::uint32_t>(seed))]() mutable {
    return static_cast<std::uint32_t>(engine());
  };
}

// minstd_rand returns 1 .. 2^31 - 2; as with RAN2, the values below 2^30 (after taking 1 off) are
// kept, 30 exactly uniform bits.
Draw minstd_low_30_bits(std::int32_t seed) {
  return [engine = std::minstd_rand(static_cast<std::uint32_t>(seed))]() mutable {
    for (;;) {
      const auto x = engine() - 1;
      if (x < (1UL << 30)) return static_cast<std::uint32_t>(x);
    }
  };
}

}  // namespace

std::vector<Generator> standard_generators() {
  return {
      {"RAN1", 24, [](std::int32_t seed) { return top_24_bits(RAN1, seed); },
       "floor(u * 2^24) of each deviate u; an exact 1.0 is drawn again"},
      {"RAN2", 19, ran2_low_19_bits,
       "k = u * 714025 (exact); k < 2^19 is kept, larger k are drawn again"},
      {"RAN3", 24, [](std::int32_t seed) { return top_24_bits(RAN3, seed); },
       "floor(u * 2^24) of each deviate u; an exact 1.0 is drawn again"},
      {"mt19937", 32, mt19937_words, "each 32-bit output as it is"},
      {"minstd_rand", 30, minstd_low_30_bits,
       "x - 1 of each output x; x - 1 < 2^30 is kept, larger are drawn again"},
  };
}

}  // namespace qorv::quality
