// RAN1: a thin wrapper over one process-wide engine, which hands out its deviates from a buffer it
// fills in bulk where the processor has a vector fill: a call is then little more than a load.
// Without one, the fill is the single draws, and the buffer would only add to them. The state is
// constant initialised, so that no call, however early in the program's start, can find it
// unconstructed.
#include <qorv/engines.h>
#include <qorv/library.h>

#include "buffered_procedure.h"
#include "vector_unit.h"

namespace qorv {

namespace {

bool vector_fill() { return detail::running_vector_unit().ran1 != nullptr; }

}  // namespace

// On a 64-byte boundary, as BufferedProcedure asks of its callers.
[[gnu::aligned(64)]] Real RAN1(Integer& seed) {
  // 2048 values a fill: whole runs of every lane, two of the AVX2 fill's, one of AVX-512's, so
  // that no fill makes shorter runs and its set-up is spread thin.
  static constinit detail::BufferedProcedure<Ran1, 2048, vector_fill> state;
  return state.draw(seed);
}

}  // namespace qorv
