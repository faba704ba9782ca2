// RAN3's table read as its recurrence sees it: the 55 values oldest first, x[k] .. x[k + 54]. Each
// draw appends x[k + 55] = x[k] - x[k + 31] (mod 10^9), so the analyses reason about windows, and
// reduce them modulo the divisors of 10^9 the arithmetic lives in.
#pragma once

#include <array>
#include <cstddef>

#include <qorv/detail/ran3_jump.h>

#include "state_line.h"

namespace streams {

// The next draw replaces the slot after the one drawn last: that slot holds the oldest value.
using Window = std::array<qorv::Integer, qorv::detail::ran3::table_size>;

inline Window window(const Ran3State& state) {
  Window w{};
  for (std::size_t i = 0; i < w.size(); ++i)
    w[i] = state.table[1 + (static_cast<std::size_t>(state.drawn_last) + i) % w.size()];
  return w;
}

inline Ran3State state_of_window(const Window& w) {
  Ran3State state;  // drawn_last 55: the oldest value in slot 1
  for (std::size_t i = 0; i < w.size(); ++i) state.table[1 + i] = w[i];
  return state;
}

inline Window modulo(Window w, qorv::Integer divisor) {
  for (auto& x : w) x %= divisor;
  return w;
}

inline Ran3State jumped(Ran3State state, unsigned long long draws) {
  qorv::detail::ran3::jump(state.table, state.drawn_last, draws);
  return state;
}

}  // namespace streams
