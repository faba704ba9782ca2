// The vector instruction sets the bulk generators have code for, and which this processor runs.
// The library is compiled for the oldest x86-64; each variant is compiled for its own set by a
// target attribute and chosen at run time, so one binary is fast and exact on every processor.
#pragma once

namespace qorv::detail {

enum class VectorUnit { none, avx2, avx512 };  // none: the code every x86-64 runs
inline constexpr VectorUnit vector_units[] = {VectorUnit::none, VectorUnit::avx2,
                                              VectorUnit::avx512};

bool can_run(VectorUnit unit);
VectorUnit widest_vector_unit();  // of those this processor runs
const char* name(VectorUnit unit);

}  // namespace qorv::detail
