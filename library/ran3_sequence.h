// RAN3's table read as the sequence its recurrence runs on, and that sequence moved on by the
// jump: for the jump itself and for qorv's own analyses. Private to qorv: not installed.
#pragma once

#include <array>
#include <span>

#include <qorv/detail/ran3.h>
#include <qorv/types.h>

namespace qorv::detail::ran3 {

// A table's values oldest first, x[k] .. x[k + 54], as the recurrence reads them.
using Window = std::array<Integer, table_size>;

// slots: slots 1 .. 55 in order; drawn_last: the slot drawn last. The next draw replaces the slot
// after it, which holds the oldest value.
Window oldest_first(std::span<const Integer, table_size> slots, Integer drawn_last);

// The window n draws on: every value must be in 0 .. modulus-1.
Window jumped(const Window& window, unsigned long long n);

}  // namespace qorv::detail::ran3
