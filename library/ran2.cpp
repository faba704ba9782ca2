#include <array>

#include "library.h"
#include "wrapping_arithmetic.h"

namespace qorv {
namespace {

constexpr Integer modulus = 714025;
constexpr Integer multiplier = 1366;
constexpr Integer increment = 150889;
constexpr auto scale = static_cast<Real>(1.0 / modulus);

// The seed is the caller's variable and may hold any non-negative value between calls, so the
// product can leave the Integer range; it wraps as 32-bit hardware arithmetic does.
constexpr Integer step(Integer seed) {
  return MOD(wrapping::mul_add(multiplier, seed, increment), modulus);
}

struct State {
  bool initialised = false;
  // Slot j lives at table[j - 1]. The slots hold integers below 2^24, which single precision holds
  // exactly, so they are kept as integers.
  std::array<Integer, 97> table{};
  Integer y = 0;
};

State state;

}  // namespace

Real RAN2(Integer& seed) {
  if (seed < 0 || !state.initialised) {
    state.initialised = true;
    seed = MOD(wrapping::sub(increment, seed), modulus);
    for (Integer& slot : state.table) slot = seed = step(seed);
    state.y = seed = step(seed);
  }
  const Integer j = 1 + (97 * state.y) / modulus;
  if (j < 1 || j > 97) throw SubscriptRange("subscript range: RAN2 shuffle index outside 1..97");
  Integer& slot = state.table[static_cast<std::size_t>(j - 1)];
  state.y = slot;
  const Real result = static_cast<Real>(state.y) * scale;
  slot = seed = step(seed);
  return result;
}

}  // namespace qorv
