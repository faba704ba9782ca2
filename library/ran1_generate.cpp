// Ran1's bulk generation: the draws' slots and fractions made ahead in vector lanes by the running
// unit's kernel (ran1_lanes_*.cpp), then the shuffle; what is left over, fewer than a row of
// lanes, by single draws.
#include "ran1_bulk.h"

#include <cstddef>

#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv::detail {

void Ran1Bulk::generate(Ran1& engine, const VectorUnit& unit, Real* out, std::size_t n) {
  std::size_t made = 0;
  if (unit.ran1) {
    made = unit.ran1(engine.g1_, engine.g2_, engine.g3_, engine.table_, out, n);
    if (made != 0) engine.derive();
  }
  draw_each(engine, out + made, n - made);
}

}  // namespace qorv::detail

namespace qorv {

void Ran1::fill(Real* out, std::size_t n) {
  detail::Ran1Bulk::generate(*this, detail::running_vector_unit(), out, n);
}

}  // namespace qorv
