// Each generator's draws: inside their declared width, every bit alive and fair, and a stream
// that repeats from its seed.
#include "generators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qorv::quality {
namespace {

std::vector<std::uint32_t> take(const Generator& generator, std::int32_t seed, int count) {
  Draw draw = generator.start(seed);
  std::vector<std::uint32_t> draws(static_cast<std::size_t>(count));
  for (auto& d : draws) d = draw();
  return draws;
}

TEST(Generators, DrawsFillTheirWidthWithFairBits) {
  constexpr int count = 40000;
  for (const Generator& g : standard_generators()) {
    SCOPED_TRACE(g.name);
    ASSERT_GE(g.bits, 1U);
    ASSERT_LE(g.bits, 32U);
    const std::vector<std::uint32_t> draws = take(g, run_seed(0, 0), count);
    std::vector<int> ones(g.bits);
    for (const std::uint32_t d : draws) {
      if (g.bits < 32) {
        ASSERT_LT(d, std::uint32_t{1} << g.bits);
      }
      for (unsigned b = 0; b < g.bits; ++b) ones[b] += static_cast<int>((d >> b) & 1U);
    }
    // 6 standard deviations: a dead, stuck or biased bit is far outside, a fair one never.
    const double tolerance = 6.0 * std::sqrt(count * 0.25);
    for (unsigned b = 0; b < g.bits; ++b) {
      EXPECT_NEAR(ones[b], count / 2.0, tolerance) << "bit " << b;
    }
  }
}

TEST(Generators, AStreamRepeatsFromItsSeedAndAnotherSeedGivesAnother) {
  for (const Generator& g : standard_generators()) {
    SCOPED_TRACE(g.name);
    const auto first = take(g, run_seed(203, 7), 500);
    EXPECT_EQ(take(g, run_seed(203, 7), 500), first);
    EXPECT_NE(take(g, run_seed(203, 8), 500), first);
  }
}

}  // namespace
}  // namespace qorv::quality
