// RAN3: a thin wrapper over one process-wide engine, which hands out its deviates from a buffer it
// fills in whole table passes: a call is then little more than a load. The state is constant
// initialised, so that no call, however early in the program's start, can find it unconstructed.
#include <qorv/detail/ran3.h>
#include <qorv/engines.h>
#include <qorv/library.h>

#include "buffered_procedure.h"

namespace qorv {

// On a 64-byte boundary, as BufferedProcedure asks of its callers.
[[gnu::aligned(64)]] Real RAN3(Integer& seed) {
  // Eight table passes a fill: the fill's cost per value is then that of generate in bulk.
  static constinit detail::BufferedProcedure<Ran3, 8 * detail::ran3::table_size> state;
  return state.draw(seed);
}

}  // namespace qorv
