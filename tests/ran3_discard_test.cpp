// Ran3's discard: from its threshold on a jump, which must leave the engine exactly as that
// many draws would, table position included, from any state and for any count.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/engines.h>

#include "engine_helpers.h"

namespace qorv {
namespace {

constexpr unsigned long long top = std::numeric_limits<unsigned long long>::max();
constexpr unsigned long long threshold = detail::ran3::jump_threshold;

// A state no seed makes, as a line: slot drawn last, then slots 1 .. 55.
std::string arbitrary_line(Integer drawn_last, std::uint64_t spread) {
  std::string line = "qorv::Ran3 " + std::to_string(drawn_last);
  for (std::uint64_t slot = 1; slot <= 55; ++slot) {
    const std::uint64_t value = slot == 7 ? 0 : slot == 8 ? 999999999 : slot * spread % 1000000000;
    line += ' ' + std::to_string(value);
  }
  return line;
}

std::vector<Start<Ran3>> starts() {
  return {
      {"seeded", Ran3(-7)},
      {"seeded with a positive seed", Ran3(123456789)},
      {"one draw into the table", after_draws(Ran3(-7), 1)},
      {"mid-table, the lagged slot about to wrap", after_draws(Ran3(-7), 24)},
      {"mid-table, the drawn slot about to wrap", after_draws(Ran3(-7), 54)},
      {"restored mid-table", from_text<Ran3>(arbitrary_line(31, 181818181))},
      {"restored at the table's end", from_text<Ran3>(arbitrary_line(55, 987654321))},
  };
}

TEST(Ran3Discard, EqualsThatManyDrawsFromEveryKindOfState) {
  const unsigned long long counts[] = {
      0,       1,     54,      55,     56, 1000, threshold - 1, threshold, threshold + 1,
      1000000, 77777, 1234567, 2718281};
  for (const auto& [what, engine] : starts()) {
    for (const unsigned long long n : counts) {
      SCOPED_TRACE(std::string(what) + ", discard " + std::to_string(n));
      Ran3 jumped = discarded(engine, n), drawn = after_draws(engine, n);
      EXPECT_EQ(jumped, drawn);
      EXPECT_EQ(jumped.next_integer(), drawn.next_integer());
    }
  }
}

// Far beyond what draws reach: discards add up, to sums at the top of the range. The last row
// ties the largest discard to draws.
TEST(Ran3Discard, AddsUpForAnyCountUpTo2To64Minus1) {
  struct Split {
    unsigned long long first, second;
  };
  // Parts below 2^63 whose sum is not, with carries through every bit: a jump that dropped a
  // high bit of the count would still add up where a part holds that bit.
  const Split splits[] = {
      {top / 2, top / 2},
      {(1ull << 62) + 5, (1ull << 62) + 3},
      {1ull << 63, (1ull << 63) - 1},
      {top - 1, 1},
      {1, top - 1},
      {top - 55, 55},
      {1000000007ull, 998244353ull << 20},
      {(1ull << 40) + 3, (1ull << 62) + 5},
  };
  for (const auto& [what, engine] : starts()) {
    SCOPED_TRACE(what);
    const Ran3 all_at_once = discarded(engine, top);
    for (const auto& [first, second] : splits) {
      SCOPED_TRACE(std::to_string(first) + " + " + std::to_string(second));
      EXPECT_EQ(discarded(discarded(engine, first), second), discarded(engine, first + second));
    }
    EXPECT_EQ(after_draws(discarded(engine, top - 3 * threshold), 3 * threshold), all_at_once);
  }
}

}  // namespace
}  // namespace qorv
