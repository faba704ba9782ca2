#include "vector_unit.h"

#include <cstdlib>

#include <qorv/engines.h>  // vector_unit(), whose declaration exports it

namespace qorv::detail {

#if QORV_X86_VECTOR_UNITS
// Each unit's kernels, each compiled for the unit's instructions: Ran1's in a source of their own
// (ran1_lanes_<unit>.cpp), Ran3's in ran3_generate.cpp.
Ran1Lanes ran1_lanes_avx512, ran1_lanes_avx2fma, ran1_lanes_avx2;
Ran3Passes ran3_passes_avx512, ran3_passes_avx2;
#endif

namespace {

constexpr VectorUnit units[] = {
#if QORV_X86_VECTOR_UNITS
    {"avx512", [] { return __builtin_cpu_supports("avx512f") != 0; }, ran1_lanes_avx512,
     ran3_passes_avx512},
    // Ran3's passes have no multiply-add to fuse.
    {"avx2fma",
     [] { return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0; },
     ran1_lanes_avx2fma, ran3_passes_avx2},
    {"avx2", [] { return __builtin_cpu_supports("avx2") != 0; }, ran1_lanes_avx2,
     ran3_passes_avx2},
#endif
    // Ran1 in SSE2 lanes is slower than its single draws.
    {"none", [] { return true; }, nullptr, nullptr},
};

}  // namespace

std::span<const VectorUnit> vector_units() { return units; }

const VectorUnit& choose(std::span<const VectorUnit> candidates, const char* asked) {
#if QORV_X86_VECTOR_UNITS
  __builtin_cpu_init();  // the library may be called before the constructors that run it
#endif
  const std::string_view name = asked ? asked : "";
  const VectorUnit* first = nullptr;
  for (const VectorUnit& unit : candidates) {
    if (!unit.runs()) continue;
    if (unit.name == name) return unit;
    if (!first) first = &unit;
  }
  return *first;
}

const VectorUnit& running_vector_unit() {
  static const VectorUnit& running = choose(units, std::getenv("QORV_VECTOR_UNIT"));
  return running;
}

}  // namespace qorv::detail

namespace qorv {

std::string_view vector_unit() { return detail::running_vector_unit().name; }

}  // namespace qorv
