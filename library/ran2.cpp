// RAN2: a thin wrapper over one process-wide engine, whose congruential state is the caller's
// seed. The engine is constant initialised, so that no call, however early in the program's
// start, can find it unconstructed.
#include <qorv/engines.h>
#include <qorv/library.h>

#include "buffered_procedure.h"

namespace qorv {

Real RAN2(Integer& seed) {
  static constinit Ran2 engine;
  static constinit bool initialised = false;
  if (seed < 0 || !initialised) [[unlikely]] {
    detail::restart(engine, initialised, seed);
    seed = engine.congruential();
  }
  return engine(seed);
}

}  // namespace qorv
