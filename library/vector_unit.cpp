#include "vector_unit.h"

namespace qorv::detail {

bool can_run(VectorUnit unit) {
#if QORV_X86_VECTOR_UNITS
  __builtin_cpu_init();  // the library may be called before the constructors that run it
  switch (unit) {
    case VectorUnit::none:
      return true;
    case VectorUnit::avx2:
      return __builtin_cpu_supports("avx2");
    case VectorUnit::avx2_fma:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    case VectorUnit::avx512:
      return __builtin_cpu_supports("avx512f");
  }
  return false;
#else
  return unit == VectorUnit::none;
#endif
}

VectorUnit widest_vector_unit() {
  static const VectorUnit widest = can_run(VectorUnit::avx512) ? VectorUnit::avx512
                                   : can_run(VectorUnit::avx2_fma) ? VectorUnit::avx2_fma
                                   : can_run(VectorUnit::avx2) ? VectorUnit::avx2
                                                               : VectorUnit::none;
  return widest;
}

const char* name(VectorUnit unit) {
  switch (unit) {
    case VectorUnit::none:
      return "x86-64";
    case VectorUnit::avx2:
      return "AVX2";
    case VectorUnit::avx2_fma:
      return "AVX2+FMA";
    case VectorUnit::avx512:
      return "AVX-512";
  }
  return "?";
}

}  // namespace qorv::detail
