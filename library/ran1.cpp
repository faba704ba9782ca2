// RAN1: a thin wrapper over one process-wide engine, which hands out its deviates from a buffer it
// fills in bulk: a call is then little more than a load. The state is constant initialised, so
// that no call, however early in the program's start, can find it unconstructed.
#include <qorv/engines.h>
#include <qorv/library.h>

#include "buffered_procedure.h"

namespace qorv {

Real RAN1(Integer& seed) {
  // 1024 values a fill: four blocks of generate's lanes, whose set-up is then spread thin.
  static constinit detail::BufferedProcedure<Ran1, 1024> state;
  return state.draw(seed);
}

}  // namespace qorv
