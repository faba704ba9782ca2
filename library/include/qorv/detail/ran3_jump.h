// RAN3's jump: the table after n draws, computed without making them.
//
// Read the values a table holds, oldest first, as a sequence x[0], x[1], ...: each draw appends
// x[k + 55] = x[k] - x[k + 31] (mod 10^9), the value it replaces less the one 31 slots on. So the
// shift by one draw satisfies z^55 = 1 - z^31, and the shift by n draws is c(z), where c is z^n
// reduced modulo z^55 + z^31 - 1: x[n + j] = c_0 x[j] + ... + c_54 x[54 + j] for j = 0 .. 54.
// Repeated squaring gives c in O(55^2 log n) products modulo 10^9, all in unsigned 64-bit
// arithmetic.
#pragma once

#include <array>
#include <span>

#include <qorv/detail/export.h>
#include <qorv/detail/ran3.h>
#include <qorv/types.h>

namespace qorv::detail::ran3 {

using Table = std::array<Integer, table_size + 1>;  // slots 1 .. 55; slot 0 is unused

// Below this many draws the engine's whole table passes are faster than the jump: the jump takes
// 7.6 to 8.3 microseconds from 2^15 draws to 49152, the passes 0.18 ns a draw, and they cross
// between 36864 and 49152 draws (bench/discard.cpp, AMD EPYC family 26, model 2; on the family 25
// machine before it, near 2^16). The first count measured at which the jump was faster in every
// run.
inline constexpr unsigned long long jump_threshold = 49152;

// A table's values oldest first, x[k] .. x[k + 54], as the recurrence reads them.
using Window = std::array<Integer, table_size>;

// slots: slots 1 .. 55 in order; drawn_last: the slot drawn last. The next draw replaces the slot
// after it, which holds the oldest value.
Window oldest_first(std::span<const Integer, table_size> slots, Integer drawn_last);

// The window n draws on: every value must be in 0 .. modulus-1.
Window jumped(const Window& window, unsigned long long n);

// Leaves table and drawn_last (the slot drawn last, 1 .. 55) as n draws would: every value of the
// table must be in 0 .. modulus-1.
QORV_API void jump(Table& table, Integer& drawn_last, unsigned long long n);

}  // namespace qorv::detail::ran3
