// Ran3's bulk generation, in a variant for each vector unit, chosen at run time.
#pragma once

#include <cstddef>

#include <qorv/engines.h>
#include <qorv/library.h>

#include "vector_unit.h"

namespace qorv::detail {

struct Ran3Bulk {
  // The next n draws of engine into out, by the code for unit, which this processor must run.
  static void generate(Ran3& engine, const VectorUnit& unit, Real* out, std::size_t n);
};

}  // namespace qorv::detail
