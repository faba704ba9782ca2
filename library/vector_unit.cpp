/*
 * Keeps the bulk generators' kernels in one preference-ordered table and settles which row this
 * process runs. The first call that needs a unit reads two environment variables; at_most cuts the
 * table to the rows the ceiling leaves, choose scans those for one the processor runs, and the
 * result is kept for later calls. may_run applies the same ceiling and processor test to a single
 * row, without choosing.
 */
#include "vector_unit.h"
#include "vector_unit_instructions.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <qorv/engines.h>  // vector_unit(), whose declaration exports it

namespace qorv::detail {

#if QORV_X86_VECTOR_UNITS
// Each unit's kernels, each compiled for the unit's instructions (vector_unit_instructions.h) in a
// source of its own: ran1_lanes_<unit>.cpp and ran3_passes_<unit>.cpp.
Ran1Lanes ran1_lanes_avx512, ran1_lanes_avx2fma, ran1_lanes_avx2;
Ran3Passes ran3_passes_avx512, ran3_passes_avx2;
#endif

namespace {

// The order decides behaviour: at_most keeps a tail of this list and choose falls back to the
// first row that runs. The last row's test is constant true, so any tail still holds a unit that
// runs.
constexpr VectorUnit units[] = {
#if QORV_X86_VECTOR_UNITS
    {"avx512", [] { return QORV_UNIT_RUNS(AVX512); }, ran1_lanes_avx512, ran3_passes_avx512},
    // Ran3's passes have no multiply-add to fuse.
    {"avx2fma", [] { return QORV_UNIT_RUNS(AVX2FMA); }, ran1_lanes_avx2fma, ran3_passes_avx2},
    {"avx2", [] { return QORV_UNIT_RUNS(AVX2); }, ran1_lanes_avx2, ran3_passes_avx2},
#endif
    // Ran1 in SSE2 lanes is slower than its single draws.
    {"none", [] { return true; }, nullptr, nullptr},
};

}  // namespace

std::span<const VectorUnit> vector_units() { return units; }

namespace {

const VectorUnit* named(std::span<const VectorUnit> candidates, std::string_view name) {
  for (const VectorUnit& unit : candidates)
    if (unit.name == name) return &unit;
  return nullptr;
}

// `VARIABLE="value" names no vector unit (avx512, ..., none)`: quoted, so that a stray space shows.
std::string unknown(std::span<const VectorUnit> candidates, const char* variable,
                    std::string_view name) {
  std::string said =
      std::string(variable) + "=\"" + std::string(name) + "\" names no vector unit (";
  for (const VectorUnit& unit : candidates)
    said.append(&unit == candidates.data() ? "" : ", ").append(unit.name);
  return said + ")";
}

}  // namespace

std::span<const VectorUnit> at_most(std::span<const VectorUnit> candidates, const char* ceiling) {
  const VectorUnit* top = named(candidates, ceiling ? ceiling : "");
  // The pointer difference is the row's index, which works because named returns a pointer into
  // candidates. With the x86 rows, a ceiling of avx2 is index 2 and leaves avx2 and none.
  return top ? candidates.subspan(static_cast<std::size_t>(top - candidates.data())) : candidates;
}

UnitChoice choose(std::span<const VectorUnit> candidates, const char* asked, const char* ceiling) {
#if QORV_X86_VECTOR_UNITS
  __builtin_cpu_init();  // the library may be called before the constructors that run it
#endif
  const std::string_view name = asked ? asked : "";
  const std::string_view cap = ceiling ? ceiling : "";
  const std::span<const VectorUnit> allowed = at_most(candidates, ceiling);
  const VectorUnit* first = nullptr;
  for (const VectorUnit& unit : allowed) {
    if (!unit.runs()) continue;
    if (unit.name == name) return {&unit, ""};
    // The scan goes on after the fallback is found, since the unit asked for may stand lower: with
    // avx2 asked where avx512 runs, first becomes avx512 but avx2 is returned.
    if (!first) first = &unit;
  }
  std::string complaint;
  if (!cap.empty() && !named(candidates, cap))
    complaint = unknown(candidates, "QORV_VECTOR_UNIT_MAX", cap) + ", so sets no ceiling";
  if (!name.empty()) {
    if (!complaint.empty()) complaint += "; ";
    // Looked up among all candidates, not just the allowed ones, so that a name above the ceiling
    // is not reported as unknown.
    if (const VectorUnit* unit = named(candidates, name); !unit) {
      complaint += unknown(candidates, "QORV_VECTOR_UNIT", name);
    } else {
      complaint += "QORV_VECTOR_UNIT=\"" + std::string(name) + "\": ";
      // The scan did not return this known unit, so either the processor lacks it or the ceiling
      // cut it off. Where both hold, the processor is blamed.
      complaint += unit->runs() ? "above QORV_VECTOR_UNIT_MAX=\"" + std::string(cap) + "\""
                                : std::string("this processor cannot run it");
    }
  }
  if (!complaint.empty())
    complaint = "qorv: " + complaint + "; running " + std::string(first->name);
  return {first, complaint};
}

const VectorUnit& running_vector_unit() {
  // The reference outlives choice because it points into the static table. Changes to the
  // environment after the first call have no effect.
  static const VectorUnit& running = []() -> const VectorUnit& {
    const UnitChoice choice =
        choose(units, std::getenv("QORV_VECTOR_UNIT"), std::getenv("QORV_VECTOR_UNIT_MAX"));
    if (!choice.complaint.empty()) std::fprintf(stderr, "%s\n", choice.complaint.c_str());
    return *choice.unit;
  }();
  return running;
}

bool may_run(const VectorUnit& unit) {
  static const std::span<const VectorUnit> allowed =
      at_most(units, std::getenv("QORV_VECTOR_UNIT_MAX"));
  // Matched by name rather than address, so that a copy of a row is accepted.
  return named(allowed, unit.name) && unit.runs();
}

}  // namespace qorv::detail

namespace qorv {

std::string_view vector_unit() { return detail::running_vector_unit().name; }

}  // namespace qorv
