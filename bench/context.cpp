// What bench/compare reads beside the timings, in the run's context: the vector unit running and
// those the processor runs, so that it can run the bulk rows once under each, and the counts at
// which the engines switch to their jumps, which it compares the jumps at, the parallel fill's
// shortest slice, which it compares the split at, and the CPUs this run may use.
#include <benchmark/benchmark.h>

#include <string>

#include <qorv/detail/ran1_jump.h>
#include <qorv/detail/ran3_jump.h>
#include <qorv/engines.h>
#include <qorv/parallel.h>

#include "vector_unit.h"

namespace {

std::string runnable_units() {
  std::string names;
  for (const auto& unit : qorv::detail::vector_units())
    if (qorv::detail::may_run(unit)) names.append(names.empty() ? "" : " ").append(unit.name);
  return names;
}

const bool added = [] {
  benchmark::AddCustomContext("qorv_vector_unit", std::string(qorv::vector_unit()));
  benchmark::AddCustomContext("qorv_vector_units", runnable_units());
  benchmark::AddCustomContext("qorv_ran1_jump_threshold",
                              std::to_string(qorv::detail::ran1::jump_threshold));
  benchmark::AddCustomContext("qorv_ran3_jump_threshold",
                              std::to_string(qorv::detail::ran3::jump_threshold));
  benchmark::AddCustomContext("qorv_parallel_minimum", std::to_string(qorv::parallel_minimum));
  benchmark::AddCustomContext("qorv_usable_cpus", std::to_string(qorv::usable_cpus()));
  return true;
}();

}  // namespace
