// Two RAN2 engines put on the same congruential value: they have one cycle of 714025 values
// between them, so the one behind reaches the other's value after a lag below 714025 draws.
#pragma once

#include <cstdint>

#include <qorv/detail/ran2.h>
#include <qorv/engines.h>

#include "congruential_cycle.h"
#include "number_theory.h"

namespace streams {

// Draws by which behind's congruential value trails ahead's.
inline std::int64_t lag(const CongruentialCycle& cycle, const qorv::Ran2& ahead,
                        const qorv::Ran2& behind) {
  return remainder(cycle.place(ahead.congruential()) - cycle.place(behind.congruential()),
                   cycle.period());
}

}  // namespace streams
