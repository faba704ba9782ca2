// Every RAN1 table value and every RAN3 deviate against the exact real they round, by integer
// arithmetic of its own, and Ran1's vector lanes against every table value, every state of each
// generator and every slot. Minutes of work on all cores.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include <qorv/detail/ran1.h>
#include <qorv/detail/ran3.h>

#include "ran1_word_lanes.h"

namespace qorv {
namespace {

namespace ran1 = detail::ran1;
namespace ran3 = detail::ran3;
namespace words = detail::ran1_words;

// The lanes' arithmetic with multiply-adds rounded twice, as AVX2 does them, and once, as with
// FMA and AVX-512.
using Unfused = words::ScalarUnit<false>;
using Fused = words::ScalarUnit<true>;

// The low 32 bits of a double, where the lanes make the midpoint test.
std::uint32_t low_word(double d) {
  return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(d));
}

__extension__ typedef unsigned __int128 Wide;

// x = significand * 2^exponent with a 24-bit integer significand.
struct Decomposed {
  std::uint64_t significand;
  int exponent;
};

Decomposed decompose(Real x) {
  int e;
  const double fraction = std::frexp(static_cast<double>(x), &e);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 24)), e - 24};
}

// Whether f is the binary32 value nearest to exact * 2^-shift, ties to even. All the comparisons
// are between integers: both sides are scaled by 2^(shift + 2).
bool is_nearest(Real f, Wide exact, int shift) {
  if (f == 0) return exact == 0;
  const Decomposed d = decompose(f);
  const int at = d.exponent + shift + 2;  // f * 2^(shift + 2) = significand * 2^at
  if (at < 2 || at > 100) return false;
  const Wide scaled = exact << 2;
  const Wide value = static_cast<Wide>(d.significand) << at;
  const Wide half_gap_above = Wide{1} << (at - 1);
  // Below a power of two the gap to the next float down is half as wide.
  const Wide half_gap_below = d.significand == (1u << 23) ? Wide{1} << (at - 2) : half_gap_above;
  const bool even = d.significand % 2 == 0;
  if (scaled >= value) {
    const Wide above = scaled - value;
    return above < half_gap_above || (above == half_gap_above && even);
  }
  const Wide below = value - scaled;
  return below < half_gap_below || (below == half_gap_below && even);
}

// Runs body(i) for i in 0 .. count-1, spread over every core.
template <class Body>
void on_all_cores(std::int64_t count, Body body) {
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::atomic<std::int64_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (std::int64_t i; (i = next.fetch_add(1)) < count;) body(i);
    });
  }
  for (auto& thread : pool) thread.join();
}

TEST(Exhaustive, EveryRan1TableValueIsTheNearestFloat) {
  const Decomposed s1 = decompose(ran1::scale1), s2 = decompose(ran1::scale2);
  ASSERT_LT(s1.exponent, 0);
  ASSERT_LT(s2.exponent, 0);
  std::atomic<std::int64_t> wrong{0}, ones{0}, zeros{0}, plain_double_misses{0}, flagged{0},
      lane_wrong{0}, fused_differs{0};
  on_all_cores(ran1::modulus1, [&](std::int64_t i) {
    const auto g1 = static_cast<Integer>(i);
    std::int64_t my_wrong = 0, my_ones = 0, my_zeros = 0, my_misses = 0, my_flagged = 0,
                 my_lane_wrong = 0, my_fused_differs = 0;
    for (Integer g2 = 0; g2 < ran1::modulus2; ++g2) {
      const Real f = ran1::fraction(g1, g2);
      // (g1 + g2 * s2) * s1 exactly, as an integer times 2^(e1 + e2).
      const Wide exact =
          ((static_cast<Wide>(g1) << -s2.exponent) + static_cast<Wide>(g2) * s2.significand) *
          s1.significand;
      if (!is_nearest(f, exact, -(s1.exponent + s2.exponent))) ++my_wrong;
      my_ones += f == 1.0f;
      my_zeros += f == 0.0f;
      // The lanes' arithmetic on one pair: unless it sends the pair to the exact path, its
      // rounding must be the value. With FMA they form the same double.
      const auto x1 = static_cast<double>(g1), x2 = static_cast<double>(g2);
      const double d = words::fraction_double<Unfused>(x1, x2, words::constants);
      my_fused_differs += words::fraction_double<Fused>(x1, x2, words::constants) != d;
      const bool flag = words::midpoint_distance(low_word(d), words::constants) == 0;
      const bool miss = static_cast<Real>(d) != f;
      my_misses += miss;
      my_flagged += flag;
      my_lane_wrong += miss && !flag;
    }
    wrong += my_wrong;
    ones += my_ones;
    zeros += my_zeros;
    plain_double_misses += my_misses;
    flagged += my_flagged;
    lane_wrong += my_lane_wrong;
    fused_differs += my_fused_differs;
  });
  constexpr std::int64_t pairs = std::int64_t{ran1::modulus1} * ran1::modulus2;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(zeros, 1);   // only g1 = g2 = 0, which the generators' phases never reach together
  EXPECT_EQ(ones, 969);  // g1 = 259199 with g2 from 133487 on
  // The double rounded directly, as the lanes do it, rounds twice and misses for a few pairs: the
  // check can tell.
  EXPECT_EQ(plain_double_misses, 34);
  EXPECT_EQ(lane_wrong, 0);
  // The flag's window is 16 of the 2^29 values of the bits it tests, about 1000 pairs if they
  // spread evenly: the exact path stays rare, and no flag raised everywhere empties the check
  // above.
  EXPECT_LT(flagged, pairs / 10'000'000);
  EXPECT_EQ(fused_differs, 0);  // the product is exact, so one rounding fewer changes nothing
  std::printf(
      "RAN1: %lld pairs checked, %lld round to 1.0, the plain double evaluation misses %lld, the "
      "lanes flag %lld for the exact path and miss %lld, and with FMA form %lld other doubles\n",
      static_cast<long long>(pairs), static_cast<long long>(ones.load()),
      static_cast<long long>(plain_double_misses.load()), static_cast<long long>(flagged.load()),
      static_cast<long long>(lane_wrong.load()), static_cast<long long>(fused_differs.load()));
}

// The word lanes' step of each generator, unfused and fused, against the generator's own step, and
// the slot against the generator's, for every state.
TEST(Exhaustive, EveryWordLaneStepAndSlotIsTheGenerators) {
  struct Generator {
    const char* name;
    const detail::Congruential& g;
    const words::StepConstants<std::uint32_t, float>& step;
  };
  const Generator generators[] = {{"generator 1", ran1::generator1, words::constants.step1},
                                  {"generator 2", ran1::generator2, words::constants.step2},
                                  {"generator 3", ran1::generator3, words::constants.step3}};
  for (const auto& [name, g, step] : generators) {
    SCOPED_TRACE(name);
    std::int64_t unfused_wrong = 0, fused_wrong = 0;
    for (Integer x = 0; x < g.modulus; ++x) {
      const auto expected = static_cast<std::uint32_t>(g.step(x));
      unfused_wrong += words::step<Unfused>(static_cast<std::uint32_t>(x), step) != expected;
      fused_wrong += words::step<Fused>(static_cast<std::uint32_t>(x), step) != expected;
    }
    EXPECT_EQ(unfused_wrong, 0);
    EXPECT_EQ(fused_wrong, 0);
    std::printf("RAN1 %s: %d states stepped, %lld wrong, %lld with FMA\n", name,
                static_cast<int>(g.modulus), static_cast<long long>(unfused_wrong),
                static_cast<long long>(fused_wrong));
  }
  std::int64_t slot_wrong = 0;
  for (Integer x = 0; x < ran1::generator3.modulus; ++x) {
    const auto expected = static_cast<std::uint32_t>(ran1::generator3.slot(x));
    slot_wrong += words::slot<Unfused>(static_cast<std::uint32_t>(x), words::constants) != expected;
  }
  EXPECT_EQ(slot_wrong, 0);
  std::printf("RAN1 slots: %d states, %lld wrong\n", static_cast<int>(ran1::generator3.modulus),
              static_cast<long long>(slot_wrong));
}

TEST(Exhaustive, EveryRan3DeviateIsTheNearestFloat) {
  const Decomposed s = decompose(ran3::scale);
  std::atomic<std::int64_t> wrong{0};
  constexpr std::int64_t block = 1 << 20;
  on_all_cores((ran3::modulus + block - 1) / block, [&](std::int64_t b) {
    std::int64_t my_wrong = 0;
    const std::int64_t end = std::min<std::int64_t>((b + 1) * block, ran3::modulus);
    for (std::int64_t u = b * block; u < end; ++u) {
      const Real f = ran3::deviate(static_cast<Integer>(u));
      my_wrong += !is_nearest(f, static_cast<Wide>(u) * s.significand, -s.exponent);
    }
    wrong += my_wrong;
  });
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(ran3::deviate(ran3::modulus - 1), 1.0f);
}

}  // namespace
}  // namespace qorv
