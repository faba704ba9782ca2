// Included by the sources that compile a kernel for each vector unit.
#pragma once

#include "vector_unit_instructions.h"

// The helpers that take and return vectors are always inlined into the functions compiled for the
// unit's instructions: no call passes a vector, so the ABI the compiler warns of is never used.
#pragma GCC diagnostic ignored "-Wpsabi"

// The code between QORV_TARGET_PUSH(QORV_UNIT_TARGET(<UNIT>)) and QORV_TARGET_POP is compiled for
// that unit's instructions: g++'s target pragma, or clang's attribute pragma (the fuzz build),
// which applies it to each function.
#define QORV_PRAGMA(text) _Pragma(#text)
#if defined(__clang__)
#define QORV_TARGET_PUSH(set) \
  QORV_PRAGMA(clang attribute push(__attribute__((target(set))), apply_to = function))
#define QORV_TARGET_POP QORV_PRAGMA(clang attribute pop)
#else
#define QORV_TARGET_PUSH(set) QORV_PRAGMA(GCC push_options) QORV_PRAGMA(GCC target(set))
#define QORV_TARGET_POP QORV_PRAGMA(GCC pop_options)
#endif
