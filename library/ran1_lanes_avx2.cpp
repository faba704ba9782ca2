// Ran1's lanes with AVX2: 8 words a vector, every multiply and add rounded on its own.
#include "vector_unit.h"

#if QORV_X86_VECTOR_UNITS

// Everything shared with the rest of the library first (ran1_lanes_prelude.h).
#include "ran1_lanes_prelude.h"

QORV_TARGET_PUSH(QORV_UNIT_TARGET(AVX2))

#include "ran1_word_fill.h"

namespace qorv::detail {

namespace {

struct Avx2 : ran1_words::VectorOps<8, Avx2> {
  static constexpr bool fused = false;
  [[gnu::always_inline]] static Words round(Floats f) {
    return __builtin_bit_cast(Words, _mm256_cvtps_epi32(__builtin_bit_cast(__m256, f)));
  }
  [[gnu::always_inline]] static Doubles mul_add(Doubles a, Doubles b, Doubles c) {
    return a * b + c;
  }
};

}  // namespace

// Two vectors of lanes: with three generators, six chains of dependent steps, enough to cover a
// step's latency in registers enough to hold them and the constants most used. Runs of 64 draws.
std::size_t ran1_lanes_avx2(Integer& g1, Integer& g2, Integer& g3, ran1::Table& table, Real* out,
                            std::size_t n) {
  return ran1_words::Fill<Avx2, 2, 64>::fill(g1, g2, g3, table, out, n);
}

}  // namespace qorv::detail

QORV_TARGET_POP

#endif  // QORV_X86_VECTOR_UNITS
