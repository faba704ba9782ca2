// RAN2: a thin wrapper over one process-wide engine, whose congruential state is the caller's
// seed. The engine is constant initialised, so that no call, however early in the program's
// start, can find it unconstructed.
#include "engines.h"
#include "library.h"
#include "seeded_procedure.h"

namespace qorv {

Real RAN2(Integer& seed) {
  static constinit Ran2 engine;
  static constinit bool initialised = false;
  if (seed < 0 || !initialised) [[unlikely]] {
    restart(engine, initialised, seed);
    seed = engine.congruential_;
  }
  // The congruential state is the caller's variable, which may hold any non-negative value between
  // calls: the step wraps as 32-bit hardware arithmetic does. The engine's own copy is not used.
  // Below the modulus, where it stays unless the caller sets it, the step cannot wrap.
  const Integer refill = seed < Ran2::generator.modulus ? Ran2::generator.step(seed)
                                                        : Ran2::generator.step_wrapping(seed);
  const Real result = ran2::deviate(engine.shuffle(refill));
  seed = refill;
  return result;
}

}  // namespace qorv
