// Ran3's table passes with AVX2: the table in seven vectors of 8 words. AVX2 with FMA runs these
// too, the passes having no multiply-add to fuse.
#include "vector_unit.h"

#if QORV_X86_VECTOR_UNITS

// Everything shared with the rest of the library first (ran3_passes_prelude.h).
#include "ran3_passes_prelude.h"

QORV_TARGET_PUSH(QORV_UNIT_TARGET(AVX2))

#include "ran3_vector_passes.h"

namespace qorv::detail {

void ran3_passes_avx2(ran3::Table& table, Real* out, std::size_t passes) {
  vector_passes(table, out, passes);
}

}  // namespace qorv::detail

QORV_TARGET_POP

#endif  // QORV_X86_VECTOR_UNITS
