// Ran1's vector fills over 32-bit word lanes, one per instruction set, each compiled in a file of
// its own for that set. Each makes the next draws of the generators and table it is given, as
// many as its lanes allow (a multiple of them, leaving fewer than one row), and returns how many;
// the generators end at the last draw made. The processor must run the set.
#pragma once

#include <cstddef>

#include <qorv/detail/ran1_jump.h>
#include <qorv/types.h>

namespace qorv::detail::ran1_fill {

using Fill = std::size_t(Integer& g1, Integer& g2, Integer& g3, ran1::Table& table, Real* out,
                         std::size_t n);

Fill avx2;      // ran1_fill_avx2.cpp
Fill avx2_fma;  // ran1_fill_avx2_fma.cpp: AVX2 with fused multiply-adds
Fill avx512;    // ran1_fill_avx512.cpp

}  // namespace qorv::detail::ran1_fill
