// RAN3's table read as its recurrence sees it: the 55 values oldest first, x[k] .. x[k + 54]. Each
// draw appends x[k + 55] = x[k] - x[k + 31] (mod 10^9), so the analyses reason about windows, move
// them on with the library's jump, and reduce them modulo the divisors of 10^9 the arithmetic lives
// in.
#pragma once

#include <qorv/engines.h>

#include "engine_fields.h"
#include "ran3_sequence.h"

namespace streams {

using qorv::detail::ran3::jumped;
using Window = qorv::detail::ran3::Window;

inline Window window(const qorv::Ran3& engine) {
  const auto fields = qorv::detail::fields_of(engine);
  return qorv::detail::ran3::oldest_first(fields.slots, fields.last_slot);
}

inline Window modulo(Window w, qorv::Integer divisor) {
  for (auto& x : w) x %= divisor;
  return w;
}

}  // namespace streams
