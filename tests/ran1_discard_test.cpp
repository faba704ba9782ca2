// Ran1's discard: from its threshold on a jump, which must leave the engine exactly as that many
// draws would, from any state and for any count.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/engines.h>

#include "engine_helpers.h"

namespace qorv {
namespace {

constexpr unsigned long long top = std::numeric_limits<unsigned long long>::max();
constexpr unsigned long long threshold = detail::ran1::jump_threshold;
constexpr unsigned long long g3_period = 243000;
// The least common multiple of the three moduli: once every slot has been refilled, the state
// is a function of the three generators, and this many draws bring it back.
constexpr unsigned long long state_period = 65345616000ull;

std::vector<Start<Ran1>> starts() {
  return {
      {"seeded", Ran1(-7)},
      {"seeded, the seed's subtraction wrapping", Ran1(std::numeric_limits<Integer>::min())},
      {"one draw in", after_draws(Ran1(-7), 1)},
      {"97 draws in, slots still from the seeding", after_draws(Ran1(12345), 97)},
      {"past a period of g3, every slot refilled", after_draws(Ran1(-3), g3_period + 11)},
      {"restored from its text", from_text<Ran1>(saved_line(after_draws(Ran1(-123456789), 5000)))},
  };
}

TEST(Ran1Discard, EqualsThatManyDrawsFromEveryKindOfState) {
  const unsigned long long counts[] = {0,         1,
                                       96,        97,
                                       98,        threshold - 1,
                                       threshold, threshold + 1,
                                       1000,      g3_period - 1,
                                       g3_period, g3_period + 1,
                                       500001};
  for (const auto& [what, engine] : starts()) {
    for (const unsigned long long n : counts) {
      SCOPED_TRACE(std::string(what) + ", discard " + std::to_string(n));
      Ran1 jumped = discarded(engine, n), drawn = after_draws(engine, n);
      EXPECT_EQ(jumped, drawn);
      EXPECT_EQ(jumped(), drawn());
    }
  }
}

// Far beyond what draws reach: discards add up, to sums at the top of the range, and a whole
// period of the state brings a refilled state back. The last check ties the largest discard to
// draws.
TEST(Ran1Discard, AddsUpForAnyCountUpTo2To64Minus1) {
  struct Split {
    unsigned long long first, second;
  };
  const Split splits[] = {
      {top / 2, top / 2},
      {1ull << 63, (1ull << 63) - 1},
      {(1ull << 62) + 5, (1ull << 62) + 3},
      {top - 1, 1},
      {1, top - 1},
      {top - threshold, threshold},
      {top - g3_period, g3_period},
      {1000000007ull, 998244353ull << 20},
  };
  for (const auto& [what, engine] : starts()) {
    SCOPED_TRACE(what);
    const Ran1 all_at_once = discarded(engine, top);
    for (const auto& [first, second] : splits) {
      SCOPED_TRACE(std::to_string(first) + " + " + std::to_string(second));
      EXPECT_EQ(discarded(discarded(engine, first), second), discarded(engine, first + second));
    }
    EXPECT_EQ(after_draws(discarded(engine, top - 3 * g3_period), 3 * g3_period), all_at_once);
  }
  const Ran1 refilled = after_draws(Ran1(-5), g3_period);
  EXPECT_EQ(discarded(refilled, state_period), refilled);
  EXPECT_EQ(discarded(refilled, 7 * state_period), refilled);
  EXPECT_NE(discarded(refilled, state_period / 2), refilled);
}

}  // namespace
}  // namespace qorv
