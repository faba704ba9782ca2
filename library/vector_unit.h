// The vector instruction sets the bulk generators have code for, and which this processor runs.
// The library is compiled for the oldest processor of its kind (x86-64 with no -march); on x86
// each variant is compiled for its own set by a target attribute and chosen at run time, so that
// one binary is fast and exact on every processor.
#pragma once

// The variants exist on x86 only; elsewhere the code every processor runs is all there is.
#if defined(__x86_64__) || defined(__i386__)
#define QORV_X86_VECTOR_UNITS 1
#else
#define QORV_X86_VECTOR_UNITS 0
#endif

namespace qorv::detail {

enum class VectorUnit { none, avx2, avx2_fma, avx512 };  // none: the code every x86-64 runs
inline constexpr VectorUnit vector_units[] = {VectorUnit::none, VectorUnit::avx2,
                                              VectorUnit::avx2_fma, VectorUnit::avx512};

bool can_run(VectorUnit unit);
VectorUnit widest_vector_unit();  // of those this processor runs
const char* name(VectorUnit unit);

}  // namespace qorv::detail
