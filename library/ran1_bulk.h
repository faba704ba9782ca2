// Ran1's bulk generation in vector lanes, in a variant for each instruction set that makes it
// faster than the single draws, chosen at run time by what the processor has.
#pragma once

#include <cstddef>

#include <qorv/engines.h>
#include <qorv/library.h>

#include "vector_unit.h"

namespace qorv::detail {

struct Ran1Bulk {
  // The next n draws of engine into out, by unit's lanes, which this processor must run.
  static void generate(Ran1& engine, const VectorUnit& unit, Real* out, std::size_t n);
};

}  // namespace qorv::detail
