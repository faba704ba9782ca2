// RAN1, RAN2 and RAN3: each a thin wrapper over one process-wide engine. The engines are constant
// initialised, so that no call, however early in the program's start, can find one unconstructed.
#include "engines.h"
#include "library.h"

namespace qorv {
namespace {

// RAN1 and RAN3 read the seed only to decide whether to (re)initialise, then set it to 1.
template <class Engine>
Real draw(Engine& engine, bool& initialised, Integer& seed) {
  if (seed < 0 || !initialised) {
    initialised = true;  // before seeding: a seed that raises still counts as the first call
    engine.seed(seed);
    seed = 1;
  }
  return engine();
}

}  // namespace

Real RAN1(Integer& seed) {
  static constinit Ran1 engine;
  static constinit bool initialised = false;
  return draw(engine, initialised, seed);
}

Real RAN2(Integer& seed) {
  static constinit Ran2 engine;
  static constinit bool initialised = false;
  if (seed < 0 || !initialised) {
    initialised = true;
    engine.seed(seed);
    seed = engine.congruential_;
  }
  // The congruential state is the caller's variable, which may hold any non-negative value between
  // calls: the step wraps as 32-bit hardware arithmetic does. The engine's own copy is not used.
  const Integer refill = Ran2::generator.step_wrapping(seed);
  const Real result = ran2::deviate(engine.shuffle(refill));
  seed = refill;
  return result;
}

Real RAN3(Integer& seed) {
  static constinit Ran3 engine{Ran3::Zero{}};
  static constinit bool initialised = false;
  return draw(engine, initialised, seed);
}

}  // namespace qorv
