// What docs/streams.md states about the seeds' streams, through the engines alone. The periods and
// the other facts the analyses compute are checked by their programs (analysis/), under ctest.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <qorv/engines.h>

namespace qorv {
namespace {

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

}  // namespace
}  // namespace qorv
