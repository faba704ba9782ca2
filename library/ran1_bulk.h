// Ran1's bulk generation in vector lanes, in a variant for each instruction set that makes it
// faster than the single draws, chosen at run time by what the processor has.
#pragma once

#include <cstddef>

#include <qorv/engines.h>
#include <qorv/library.h>

#include "vector_unit.h"

namespace qorv::detail {

struct Ran1Bulk {
  // The next n draws of engine into out, by the code for unit, which this processor must run.
  // With VectorUnit::none, one call of the engine each: lanes in SSE2 are slower than that.
  static void generate(Ran1& engine, VectorUnit unit, Real* out, std::size_t n);
};

}  // namespace qorv::detail
