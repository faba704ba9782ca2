// RAN1: a thin wrapper over one process-wide engine. The engine is constant initialised, so that
// no call, however early in the program's start, can find it unconstructed.
#include <qorv/engines.h>
#include <qorv/library.h>

#include "seeded_procedure.h"

namespace qorv {

Real RAN1(Integer& seed) {
  static constinit Ran1 engine;
  static constinit bool initialised = false;
  return detail::draw_seeded(engine, initialised, seed);
}

}  // namespace qorv
