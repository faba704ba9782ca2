// Ran1's bulk generation in vector lanes, in a variant for each instruction set that makes it
// faster than the single draws, chosen at run time by what the processor has.
#pragma once

#include <cstddef>

#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv::detail {

struct Ran1Bulk {
  enum class Variant { draws, avx2, avx512 };  // draws: one call of the engine each
  static constexpr Variant variants[] = {Variant::draws, Variant::avx2, Variant::avx512};

  static bool can_run(Variant variant);
  static Variant fastest();  // of those this processor can run

  // The next n draws of engine into out, by variant, which this processor must be able to run.
  static void generate(Ran1& engine, Variant variant, Real* out, std::size_t n);
};

}  // namespace qorv::detail
