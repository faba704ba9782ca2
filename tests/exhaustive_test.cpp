// Every RAN1 table value and every RAN3 deviate against the exact real they round, by integer
// arithmetic of its own, and Ran1's vector lanes against every table value. Minutes of work on all
// cores.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include <qorv/detail/ran1.h>
#include <qorv/detail/ran3.h>

#include "ran1_lane.h"

namespace qorv {
namespace {

namespace ran1 = detail::ran1;
namespace ran3 = detail::ran3;
namespace lane = detail::ran1_lane;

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
      lane_wrong{0};
  on_all_cores(ran1::modulus1, [&](std::int64_t i) {
    const auto g1 = static_cast<Integer>(i);
    std::int64_t my_wrong = 0, my_ones = 0, my_zeros = 0, my_misses = 0, my_flagged = 0,
                 my_lane_wrong = 0;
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
      // rounding must be the value.
      const double d = lane::fraction_double(static_cast<double>(g1), static_cast<double>(g2));
      const bool flag = lane::near_midpoint<std::int64_t>(d) < 0;
      const bool miss = lane::rounded<Real>(d) != f;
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
  // spread evenly: the exact path stays rare, and no flag raised everywhere empties the check above.
  EXPECT_LT(flagged, pairs / 10'000'000);
  std::printf(
      "RAN1: %lld pairs checked, %lld round to 1.0, the plain double evaluation misses %lld, the "
      "lanes flag %lld for the exact path and miss %lld\n",
      static_cast<long long>(pairs), static_cast<long long>(ones.load()),
      static_cast<long long>(plain_double_misses.load()),
      static_cast<long long>(flagged.load()), static_cast<long long>(lane_wrong.load()));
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
