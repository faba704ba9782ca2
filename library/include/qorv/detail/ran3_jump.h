// RAN3's jump: the table after n draws, computed without making them.
//
// Read the values a table holds, oldest first, as a sequence x[0], x[1], ...: each draw appends
// x[k + 55] = x[k] - x[k + 31] (mod 10^9), the value it replaces less the one 31 slots on. So the
// shift by one draw satisfies z^55 = 1 - z^31, and the shift by n draws is c(z), where c is z^n
// reduced modulo z^55 + z^31 - 1: x[n + j] = c_0 x[j] + ... + c_54 x[54 + j] for j = 0 .. 54.
// Repeated squaring gives c in O(55^2 log n) products modulo 10^9, all in unsigned 64-bit
// arithmetic.
#pragma once

#include <qorv/detail/export.h>
#include <qorv/detail/ran3.h>
#include <qorv/types.h>

namespace qorv::detail::ran3 {

// Below this many draws the engine's whole table passes are faster than the jump: the jump's cost
// grows only with log n, the passes' with n, and this is the first count measured at which the
// jump was faster in every run. bench/discard.cpp times both around it, and docs/speed.md holds
// its runs with the processor they ran on.
inline constexpr unsigned long long jump_threshold = 49152;

// Leaves table and drawn_last (the slot drawn last, 1 .. 55) as n draws would: every value of the
// table must be in 0 .. modulus-1.
QORV_API void jump(Table& table, Integer& drawn_last, unsigned long long n);

}  // namespace qorv::detail::ran3
