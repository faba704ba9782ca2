#include <array>

#include "checked_arithmetic.h"
#include "library.h"
#include "ran3_deviate.h"

namespace qorv {
namespace {

using ran3::modulus;
constexpr Integer seed_constant = 1618033;

struct State {
  bool initialised = false;
  std::array<Integer, 56> table{};  // slots 1 .. 55; slot 0 is unused
  Integer a = 0, b = 0;
};

State state;

// Brings a difference of two values in 0 .. modulus-1 back into that range.
Integer wrap(Integer difference) {
  return difference < 0 ? checked::add(difference, modulus) : difference;
}

void initialise(Integer seed) {
  auto& table = state.table;
  state.initialised = true;
  Integer u = MOD(checked::sub(seed_constant, checked::abs(seed)), modulus);
  table[55] = u;
  Integer v = 1;
  for (Integer i = 1; i <= 54; i = checked::add(i, 1)) {
    // 21 and 55 are coprime, so the 54 steps fill slots 1 .. 54 once each.
    const auto k = static_cast<std::size_t>(MOD(checked::mul(21, i), 55));
    table[k] = v;
    v = wrap(checked::sub(u, v));
    u = table[k];
  }
  for (int round = 0; round < 4; ++round) {
    for (Integer i = 1; i <= 55; i = checked::add(i, 1)) {
      const auto other = static_cast<std::size_t>(checked::add(1, MOD(checked::add(i, 30), 55)));
      const auto slot = static_cast<std::size_t>(i);
      table[slot] = wrap(checked::sub(table[slot], table[other]));
    }
  }
  state.a = 0;
  state.b = 31;
}

}  // namespace

Real RAN3(Integer& seed) {
  if (seed < 0 || !state.initialised) {
    initialise(seed);
    seed = 1;
  }
  state.a = checked::add(state.a, 1);
  if (state.a == 56) state.a = 1;
  state.b = checked::add(state.b, 1);
  if (state.b == 56) state.b = 1;
  const auto a = static_cast<std::size_t>(state.a);
  const Integer u = wrap(checked::sub(state.table[a], state.table[static_cast<std::size_t>(state.b)]));
  state.table[a] = u;
  return ran3::deviate(u);
}

}  // namespace qorv
