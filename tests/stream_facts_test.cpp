// What docs/streams.md states about the generators' streams, where a test can check it in
// milliseconds: the congruential generators' periods, the seeds that give one stream, and RAN3's
// period modulo 2 and 2^9 (which also checks the jump at counts no run of draws reaches).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <qorv/engines.h>

namespace qorv {
namespace {

TEST(StreamFacts, EachCongruentialGeneratorRunsThroughAllItsValuesInOneCycle) {
  struct Generator {
    const char* name;
    const detail::Congruential& generator;
  };
  for (const auto& [name, generator] : {Generator{"RAN1 first", detail::ran1::generator1},
                                        Generator{"RAN1 second", detail::ran1::generator2},
                                        Generator{"RAN1 third", detail::ran1::generator3},
                                        Generator{"RAN2", detail::ran2::generator}}) {
    SCOPED_TRACE(name);
    std::vector<bool> seen(static_cast<std::size_t>(generator.modulus));
    Integer x = 0, steps = 0;
    do {
      ASSERT_FALSE(seen[static_cast<std::size_t>(x)]) << x << " again after " << steps << " steps";
      seen[static_cast<std::size_t>(x)] = true;
      x = generator.step(x);
      ++steps;
    } while (x != 0);
    EXPECT_EQ(steps, generator.modulus);
  }
}

// A seed only matters through one remainder: (increment - seed) mod the first modulus for RAN1
// and RAN2, (1618033 - |seed|) mod 10^9 for RAN3.
TEST(StreamFacts, SeedsWithTheSameRemainderGiveTheSameStream) {
  for (const Integer seed : {-1, -7, 5, 123456}) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(Ran1(seed), Ran1(seed - 259200));
    EXPECT_EQ(Ran1(seed), Ran1(seed + 2 * 259200));
    EXPECT_EQ(Ran2(seed), Ran2(seed - 714025));
    EXPECT_EQ(Ran3(seed), Ran3(-seed));
    EXPECT_EQ(Ran3(seed), Ran3(seed < 0 ? seed - 1000000000 : seed + 1000000000));
    EXPECT_NE(Ran1(seed), Ran1(seed - 1));
    EXPECT_NE(Ran3(seed), Ran3(seed + 1));
  }
}

// Seeding and drawing only subtract modulo 10^9, a multiple of 2^9: seeds whose remainders agree
// modulo 2^k hand out integers that agree modulo 2^k, draw for draw.
TEST(StreamFacts, Ran3SeedsAgreeInTheLowBitsTheirRemaindersShare) {
  struct Pair {
    Integer first, second, divisor;
  };
  for (const auto& [first, second, divisor] :
       {Pair{1, 3, 2}, Pair{1, 513, 512}, Pair{-7, 263, 256}}) {
    SCOPED_TRACE(std::to_string(first) + " and " + std::to_string(second));
    Ran3 one(first), other(second);
    ASSERT_NE(one, other);
    for (int draw = 0; draw < 100000; ++draw)
      ASSERT_EQ(one.next_integer() % divisor, other.next_integer() % divisor) << "draw " << draw;
  }
}

// True when the values handed out after `n` more draws agree modulo `divisor` with those handed
// out from here, over a few table lengths.
bool repeats_modulo(const Ran3& engine, unsigned long long n, Integer divisor) {
  Ran3 here = engine, there = engine;
  there.discard(n);
  for (int draw = 0; draw < 500; ++draw)
    if (here.next_integer() % divisor != there.next_integer() % divisor) return false;
  return true;
}

// Modulo 2, z^55 + z^31 + 1 is primitive: period 2^55 - 1, and no divisor of it. Modulo 2^9 the
// period is 2^8 (2^55 - 1), so the period modulo 10^9 is a multiple of that.
TEST(StreamFacts, Ran3PeriodModulo2And512) {
  constexpr unsigned long long period2 = (1ull << 55) - 1;
  constexpr unsigned long long primes[] = {23, 31, 89, 881, 3191, 201961};
  unsigned long long product = 1;
  for (const auto prime : primes) product *= prime;
  ASSERT_EQ(product, period2);
  for (const Integer seed : {-7, 2}) {  // remainders of either parity
    SCOPED_TRACE(seed);
    const Ran3 engine = [&] {
      Ran3 e(seed);
      e.discard(12345);
      return e;
    }();
    EXPECT_TRUE(repeats_modulo(engine, period2, 2));
    for (const auto prime : primes)
      EXPECT_FALSE(repeats_modulo(engine, period2 / prime, 2)) << prime;
    EXPECT_TRUE(repeats_modulo(engine, period2 << 8, 512));
    EXPECT_FALSE(repeats_modulo(engine, period2 << 7, 512));
  }
}

}  // namespace
}  // namespace qorv
