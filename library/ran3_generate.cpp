// Ran3's bulk generation: single draws up to a table boundary, then whole table passes, each
// converted in one run, and single draws again. The passes are compiled in the library, with its
// optimisation, so that they are vectorised whatever the caller's flags: by the running unit's
// kernel (ran3_passes_<unit>.cpp), else here, one slot at a time.
#include "ran3_bulk.h"
#include "vector_unit.h"

#include <cstddef>

#include <qorv/detail/ran3.h>
#include <qorv/detail/ran3_jump.h>
#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv::detail {

namespace {

constexpr auto size = static_cast<std::size_t>(ran3::table_size);

}  // namespace

void Ran3Bulk::generate(Ran3& engine, const VectorUnit& unit, Real* out, std::size_t n) {
  for (; n != 0 && engine.a_ != ran3::table_size; --n) *out++ = engine();
  const std::size_t passes = n / size;
  if (unit.ran3) {
    unit.ran3(engine.table_, out, passes);
  } else {
    for (std::size_t p = 0; p < passes; ++p) {
      engine.pass();  // a_ stays at the boundary
      for (std::size_t i = 0; i < size; ++i)
        out[p * size + i] = ran3::deviate(engine.table_[i + 1]);
    }
  }
  out += passes * size;
  for (n -= passes * size; n != 0; --n) *out++ = engine();
}

}  // namespace qorv::detail

namespace qorv {

void Ran3::fill(Real* out, std::size_t n) {
  detail::Ran3Bulk::generate(*this, detail::running_vector_unit(), out, n);
}

}  // namespace qorv
