// Each vector unit's instructions, spelled once: the features its kernels are compiled for are
// the features the processor must report before the unit may run, so that no kernel can use an
// instruction the check at run time does not ask for. A unit's list is an X-macro that names its
// first feature by `first` and each other by `next`; every name must be one that both the target
// pragma and __builtin_cpu_supports take.
#pragma once

#define QORV_UNIT_AVX512(first, next) first("avx512f")
#define QORV_UNIT_AVX2FMA(first, next) first("avx2") next("fma")
#define QORV_UNIT_AVX2(first, next) first("avx2")

// QORV_UNIT_TARGET(AVX2FMA) is "avx2" "," "fma": the target string, for QORV_TARGET_PUSH.
#define QORV_UNIT_TARGET(unit) QORV_UNIT_##unit(QORV_UNIT_TARGET_FIRST, QORV_UNIT_TARGET_NEXT)
#define QORV_UNIT_TARGET_FIRST(feature) feature
#define QORV_UNIT_TARGET_NEXT(feature) "," feature

// QORV_UNIT_RUNS(AVX2FMA): whether this processor has every feature, after __builtin_cpu_init; it
// is (__builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0).
#define QORV_UNIT_RUNS(unit) (QORV_UNIT_##unit(QORV_UNIT_RUNS_FIRST, QORV_UNIT_RUNS_NEXT) != 0)
#define QORV_UNIT_RUNS_FIRST(feature) __builtin_cpu_supports(feature)
#define QORV_UNIT_RUNS_NEXT(feature) != 0 && __builtin_cpu_supports(feature)
