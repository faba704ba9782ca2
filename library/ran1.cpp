#include <array>

#include "congruential.h"
#include "library.h"
#include "ran1_fraction.h"
#include "wrapping_arithmetic.h"

namespace qorv {
namespace {

constexpr Congruential generator1{ran1::modulus1, 7141, 54773};
constexpr Congruential generator2{ran1::modulus2, 8121, 28411};
constexpr Congruential generator3{243000, 4561, 51349};
static_assert(generator1.step_stays_in_range() && generator2.step_stays_in_range() &&
              generator3.step_stays_in_range());

struct State {
  bool initialised = false;
  Integer g1 = 0, g2 = 0, g3 = 0;
  std::array<Real, 97> table{};  // slot j lives at table[j - 1]
};

State state;

void initialise(Integer seed) {
  state.initialised = true;
  // The subtraction wraps for seeds below -2147428875, as 32-bit hardware arithmetic does.
  Integer g1 = MOD(wrapping::sub(generator1.increment, seed), generator1.modulus);
  g1 = generator1.step(g1);
  Integer g2 = MOD(g1, generator2.modulus);
  g1 = generator1.step(g1);
  state.g3 = MOD(g1, generator3.modulus);
  for (Real& slot : state.table) {
    g1 = generator1.step(g1);
    g2 = generator2.step(g2);
    slot = ran1::fraction(g1, g2);
  }
  state.g1 = g1;
  state.g2 = g2;
}

}  // namespace

Real RAN1(Integer& seed) {
  if (seed < 0 || !state.initialised) {
    initialise(seed);
    seed = 1;
  }
  state.g1 = generator1.step(state.g1);
  state.g2 = generator2.step(state.g2);
  state.g3 = generator3.step(state.g3);
  const Integer j = 1 + (97 * state.g3) / generator3.modulus;
  if (j < 1 || j > 97) throw SubscriptRange("subscript range: RAN1 shuffle index outside 1..97");
  Real& slot = state.table[static_cast<std::size_t>(j - 1)];
  const Real result = slot;
  slot = ran1::fraction(state.g1, state.g2);
  return result;
}

}  // namespace qorv
