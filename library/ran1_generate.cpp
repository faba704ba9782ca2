// Ran1's bulk generation: the draws' slots and fractions made ahead in vector lanes by the fill
// for the processor's instruction set (ran1_fill.h), then the shuffle; what is left over, fewer
// than a row of lanes, by single draws.
#include "ran1_bulk.h"
#include "ran1_fill.h"

#include <cstddef>

#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv::detail {

void Ran1Bulk::generate(Ran1& engine, [[maybe_unused]] VectorUnit unit, Real* out, std::size_t n) {
  std::size_t made = 0;
#if QORV_X86_VECTOR_UNITS
  if (unit == VectorUnit::avx2)
    made = ran1_fill::avx2(engine.g1_, engine.g2_, engine.g3_, engine.table_, out, n);
  else if (unit == VectorUnit::avx2_fma)
    made = ran1_fill::avx2_fma(engine.g1_, engine.g2_, engine.g3_, engine.table_, out, n);
  else if (unit == VectorUnit::avx512)
    made = ran1_fill::avx512(engine.g1_, engine.g2_, engine.g3_, engine.table_, out, n);
#endif
  if (made != 0) engine.derive();
  draw_each(engine, out + made, n - made);
}

}  // namespace qorv::detail

namespace qorv {

void Ran1::fill(Real* out, std::size_t n) {
  detail::Ran1Bulk::generate(*this, detail::widest_vector_unit(), out, n);
}

}  // namespace qorv
