// The examples' split of one Ran3 stream over threads: blocks that cover the stream exactly, and
// counts equal to the serial run's for every number of threads.
#include <gtest/gtest.h>

#include <limits>

#include "thread_blocks.h"

namespace {

TEST(StreamSplit, BlocksCoverTheDrawsInOrderWithoutGapsOrOverlaps) {
  constexpr unsigned long long top = std::numeric_limits<unsigned long long>::max();
  struct Case {
    unsigned long long draws, blocks;
  };
  for (const auto& [draws, blocks] :
       {Case{0, 1}, Case{1, 15}, Case{1000003, 7}, Case{top, 15}, Case{top, 2}, Case{top - 1, 7}}) {
    SCOPED_TRACE(std::to_string(draws) + " draws in " + std::to_string(blocks) + " blocks");
    EXPECT_EQ(blocks::start(draws, blocks, 0), 0u);
    EXPECT_EQ(blocks::start(draws, blocks, blocks), draws);
    for (unsigned long long k = 0; k < blocks; ++k) {
      const auto length = blocks::start(draws, blocks, k + 1) - blocks::start(draws, blocks, k);
      EXPECT_LE(length, draws / blocks + 1) << "block " << k;
      EXPECT_GE(length, draws / blocks) << "block " << k;
    }
  }
}

// Ran3's blocks are reached by a jump, Ran1's by drawing.
template <class Engine>
class StreamSplit : public ::testing::Test {};
using SplitEngines = ::testing::Types<qorv::Ran1, qorv::Ran3>;
TYPED_TEST_SUITE(StreamSplit, SplitEngines);

TYPED_TEST(StreamSplit, GivesTheSerialCountsOnAnyNumberOfThreads) {
  constexpr unsigned long long draws = 1000003;  // blocks of unequal length
  const TypeParam stream(-7);
  const auto serial = blocks::histogram(stream, 0, draws);
  for (const unsigned threads : {1u, 2u, 7u, 15u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    EXPECT_EQ(blocks::histogram_on_threads(stream, draws, threads), serial);
  }
}

}  // namespace
