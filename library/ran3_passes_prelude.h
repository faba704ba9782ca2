// Everything Ran3's vector kernels (ran3_passes_*.cpp) need from outside ran3_vector_passes.h,
// included by each kernel before its QORV_TARGET_PUSH, so that only the passes' own code is
// compiled for the unit's instructions. Keep it the union of what that header includes.
#pragma once

#include <cstddef>
#include <cstdint>

#include <qorv/detail/ran3.h>
#include <qorv/detail/ran3_jump.h>
#include <qorv/types.h>

#include "vector_kernel.h"
