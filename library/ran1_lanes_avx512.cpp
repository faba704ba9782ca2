// Ran1's lanes with AVX-512: 16 words a vector, the multiply-adds fused as with AVX2 and FMA.
#include "vector_unit.h"

#if QORV_X86_VECTOR_UNITS

// Everything shared with the rest of the library first (ran1_lanes_prelude.h).
#include "ran1_lanes_prelude.h"

QORV_TARGET_PUSH(QORV_UNIT_TARGET(AVX512))

#include "ran1_word_fill.h"

namespace qorv::detail {

namespace {

struct Avx512 : ran1_words::VectorOps<16, Avx512> {
  static constexpr bool fused = true;
  [[gnu::always_inline]] static Words round(Floats f) {
    // The unmasked form trips a false warning of an uninitialised value in g++ 12.
    return __builtin_bit_cast(Words,
                              _mm512_maskz_cvtps_epi32(0xffff, __builtin_bit_cast(__m512, f)));
  }
  [[gnu::always_inline]] static Floats mul_add(Floats a, Floats b, Floats c) {
    return _mm512_fmadd_ps(a, b, c);
  }
  [[gnu::always_inline]] static Doubles mul_add(Doubles a, Doubles b, Doubles c) {
    return _mm512_fmadd_pd(a, b, c);
  }
};

}  // namespace

// Two vectors of lanes, runs of 64 draws, as with AVX2 (ran1_lanes_avx2.cpp).
std::size_t ran1_lanes_avx512(Integer& g1, Integer& g2, Integer& g3, ran1::Table& table, Real* out,
                              std::size_t n) {
  return ran1_words::Fill<Avx512, 2, 64>::fill(g1, g2, g3, table, out, n);
}

}  // namespace qorv::detail

QORV_TARGET_POP

#endif  // QORV_X86_VECTOR_UNITS
