// Ran1's lanes with AVX2 with FMA: the quotient formed in one fused multiply-add from the state,
// off the product's path, and the fraction's multiply-add fused, its product being exact.
#include "vector_unit.h"

#if QORV_X86_VECTOR_UNITS

// Everything shared with the rest of the library first (ran1_lanes_prelude.h).
#include "ran1_lanes_prelude.h"

QORV_TARGET_PUSH(QORV_UNIT_TARGET(AVX2FMA))

#include "ran1_word_fill.h"

namespace qorv::detail {

namespace {

struct Avx2Fma : ran1_words::VectorOps<8, Avx2Fma> {
  static constexpr bool fused = true;
  [[gnu::always_inline]] static Words round(Floats f) {
    return __builtin_bit_cast(Words, _mm256_cvtps_epi32(__builtin_bit_cast(__m256, f)));
  }
  [[gnu::always_inline]] static Floats mul_add(Floats a, Floats b, Floats c) {
    return _mm256_fmadd_ps(a, b, c);
  }
  [[gnu::always_inline]] static Doubles mul_add(Doubles a, Doubles b, Doubles c) {
    return _mm256_fmadd_pd(a, b, c);
  }
};

}  // namespace

// Two vectors of lanes, runs of 64 draws, as with AVX2 (ran1_lanes_avx2.cpp).
std::size_t ran1_lanes_avx2fma(Integer& g1, Integer& g2, Integer& g3, ran1::Table& table, Real* out,
                               std::size_t n) {
  return ran1_words::Fill<Avx2Fma, 2, 64>::fill(g1, g2, g3, table, out, n);
}

}  // namespace qorv::detail

QORV_TARGET_POP

#endif  // QORV_X86_VECTOR_UNITS
