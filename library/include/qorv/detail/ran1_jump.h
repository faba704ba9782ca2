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
// to find every slot, which levels off after a few hundred draws, and the draws grow with n: this
// is the first count measured at which the jump was faster. bench/discard.cpp times both around
// it, and docs/speed.md holds its runs with the processor they ran on.
inline constexpr unsigned long long jump_threshold = 1152;

// Leaves g1, g2, g3 and table as n draws would: each g must be below its generator's modulus.
QORV_API void jump(Integer& g1, Integer& g2, Integer& g3, Table& table, unsigned long long n);

}  // namespace qorv::detail::ran1
