// Ran1's jump: the state after n draws, computed without making them.
//
// The three congruential generators do not depend on the output: each is stepped n times by
// repeated squaring of its affine step, x -> a x + c (mod m), in O(log n). After a draw, the slot
// it picked holds the fraction of that draw's (g1, g2); so slot j holds the fraction at the last
// draw t <= n at which g3 picked j, or what it held before if no draw did. Walking the three
// generators back from draw n (each multiplier is invertible modulo its modulus) finds those
// draws: about 500 steps back on average, since the 97 slots are picked at random, and at most
// 243000, a full period of g3, in which every slot is picked.
#pragma once

#include <qorv/detail/export.h>
#include <qorv/detail/ran1.h>
#include <qorv/types.h>

namespace qorv::detail::ran1 {

// From this many draws on Ran1::discard jumps. The jump costs about as many steps back as it takes
// to find every slot, which levels off after a few hundred draws, and the draws grow with n; where
// they cross differs between processors (docs/speed.md has the runs of each class). This count
// holds on both classes measured, AVX2 and AVX-512: at it the jump costs at most 1.1 times the
// draws on either, and it lies between their crossings, so that neither draws far past its own.
// bench/discard.cpp times both around it, and bench/compare prints their ratio at it.
inline constexpr unsigned long long jump_threshold = 1088;

// Leaves g1, g2, g3 and table as n draws would: each g must be below its generator's modulus.
QORV_API void jump(Integer& g1, Integer& g2, Integer& g3, Table& table, unsigned long long n);

}  // namespace qorv::detail::ran1
