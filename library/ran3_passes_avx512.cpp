// Ran3's table passes with AVX-512: the same vectors of 8 words as with AVX2
// (ran3_passes_avx2.cpp), each conversion's 8 doubles in one register.
#include "vector_unit.h"

#if QORV_X86_VECTOR_UNITS

// Everything shared with the rest of the library first (ran3_passes_prelude.h).
#include "ran3_passes_prelude.h"

QORV_TARGET_PUSH(QORV_UNIT_TARGET(AVX512))

#include "ran3_vector_passes.h"

namespace qorv::detail {

void ran3_passes_avx512(ran3::Table& table, Real* out, std::size_t passes) {
  vector_passes(table, out, passes);
}

}  // namespace qorv::detail

QORV_TARGET_POP

#endif  // QORV_X86_VECTOR_UNITS
