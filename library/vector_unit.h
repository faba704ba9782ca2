// The vector units the bulk generators have code for, in one list, and the one this process runs.
// The library is compiled for the oldest processor of its kind (x86-64 with no -march); on x86
// each unit's code is compiled for its own instructions by a target attribute and chosen at run
// time, so that one binary is fast and exact on every processor.
//
// To add a unit: its instructions in vector_unit_instructions.h, its kernels (Ran1's in
// ran1_lanes_<unit>.cpp, Ran3's in ran3_passes_<unit>.cpp) and one row, with their declarations,
// in vector_unit.cpp's list. Nothing else names a unit.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include <qorv/detail/ran1_jump.h>
#include <qorv/detail/ran3_jump.h>
#include <qorv/types.h>

// The units exist on x86 only; elsewhere the code every processor runs is all there is.
#if defined(__x86_64__) || defined(__i386__)
#define QORV_X86_VECTOR_UNITS 1
#else
#define QORV_X86_VECTOR_UNITS 0
#endif

namespace qorv::detail {

// Ran1's lanes: as many of the next n draws as make whole rows of lanes, from the engine's
// generators and table, left at the last draw made; returns how many it made.
using Ran1Lanes = std::size_t(Integer& g1, Integer& g2, Integer& g3, ran1::Table& table, Real* out,
                              std::size_t n);
// Ran3's table passes: the deviates of `passes` whole passes, from a table at its boundary.
using Ran3Passes = void(ran3::Table& table, Real* out, std::size_t passes);

struct VectorUnit {
  std::string_view name;  // as QORV_VECTOR_UNIT and vector_unit() spell it
  bool (*runs)();         // whether this processor has the instructions its code needs
  Ran1Lanes* ran1;        // null: one engine call a draw
  Ran3Passes* ran3;       // null: the passes in the code every processor runs
};

// Every unit, the preferred first; the last is `none`, which every processor runs.
std::span<const VectorUnit> vector_units();

// The candidates from the one `ceiling` names on: those above it are treated as absent, as on a
// processor without them. No ceiling (null, empty or a name the list lacks) leaves them all.
std::span<const VectorUnit> at_most(std::span<const VectorUnit> candidates, const char* ceiling);

struct UnitChoice {
  const VectorUnit* unit;
  // Empty, or one line saying what the environment asked, what runs instead and why.
  std::string complaint;
};

// The unit named `asked` if it is at most `ceiling` and runs here, else the first of those that
// runs: an unknown name, or one this processor (or the ceiling) rules out, is passed over with a
// complaint. `asked` and `ceiling` may be null or empty; one of the candidates must run.
UnitChoice choose(std::span<const VectorUnit> candidates, const char* asked, const char* ceiling);

// The unit the engines' bulk generation uses: chosen once, by QORV_VECTOR_UNIT and
// QORV_VECTOR_UNIT_MAX in the environment; the choice's complaint, if any, goes to standard error
// then, once a process.
const VectorUnit& running_vector_unit();

// Whether this process may run the unit of the list (or a copy of it): the processor runs it and
// QORV_VECTOR_UNIT_MAX allows it.
bool may_run(const VectorUnit& unit);

}  // namespace qorv::detail
