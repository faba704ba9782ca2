// Everything Ran1's vector kernels (ran1_lanes_*.cpp) need from outside ran1_word_fill.h and
// ran1_word_lanes.h, included by each kernel before its QORV_TARGET_PUSH, so that only the fill's
// own code is compiled for the unit's instructions. Keep it the union of what those two include.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include <qorv/detail/congruential.h>
#include <qorv/detail/ran1.h>
#include <qorv/detail/ran1_jump.h>
#include <qorv/types.h>

#include "vector_kernel.h"
