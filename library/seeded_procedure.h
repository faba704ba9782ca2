// The (re)initialisation the procedures share over their process-wide engines, and the calling
// form of RAN1 and RAN3.
#pragma once

#include <qorv/library.h>

namespace qorv {

// Out of line, so that the per-call path does not save registers for the seeding loops. A seed
// that raises leaves the procedure uninitialised (the engine's seeding changes nothing before it
// raises), so that the next call initialises again.
template <class Engine>
[[gnu::noinline, gnu::cold]] void restart(Engine& engine, bool& initialised, Integer seed) {
  engine.seed(seed);
  initialised = true;
}

// A negative seed, or the first call of the process, (re)initialises the engine from the seed,
// which is then set to 1; otherwise the seed is not read.
template <class Engine>
Real draw_seeded(Engine& engine, bool& initialised, Integer& seed) {
  if (seed < 0 || !initialised) [[unlikely]] {
    restart(engine, initialised, seed);
    seed = 1;
  }
  return engine();
}

}  // namespace qorv
