// Separate engines on many threads at once give what each gives alone: nothing is shared between
// them. The ThreadSanitizer pass (the tsan workflow) runs this test for its data races.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <sstream>
#include <thread>
#include <vector>

#include <qorv/engines.h>

namespace qorv {
namespace {

// One thread's work: its own three engines, drawn, saved and restored midway, and shuffling through
// the integer output, folded into one number.
std::uint64_t work(Integer seed) {
  Ran1 ran1(seed);
  Ran2 ran2(seed);
  Ran3 ran3(seed);
  std::uint64_t digest = 0;
  const auto fold = [&](Real x) { digest = digest * 1000003 + std::bit_cast<std::uint32_t>(x); };
  for (int i = 0; i < 20000; ++i) {
    fold(ran1());
    fold(ran2());
    fold(ran3());
  }
  std::stringstream saved;
  saved << ran1 << ran2 << ran3;
  Ran1 ran1_back;
  Ran2 ran2_back;
  Ran3 ran3_back;
  saved >> ran1_back >> ran2_back >> ran3_back;
  std::vector<int> cards(52);
  std::iota(cards.begin(), cards.end(), 0);
  std::shuffle(cards.begin(), cards.end(), IntegerOutput(ran2_back));
  std::shuffle(cards.begin(), cards.end(), IntegerOutput(ran3_back));
  for (const int card : cards) digest = digest * 31 + static_cast<std::uint64_t>(card);
  for (int i = 0; i < 1000; ++i) fold(ran1_back());
  return digest;
}

TEST(EngineThreads, SeparateEnginesOnManyThreadsGiveWhatEachGivesAlone) {
  constexpr int threads = 48;
  std::vector<std::uint64_t> alone(threads), together(threads);
  for (int i = 0; i < threads; ++i) alone[static_cast<std::size_t>(i)] = work(-1 - i);
  // std::thread, joined by hand: libc++ 14 has no std::jthread.
  std::vector<std::thread> running;
  for (int i = 0; i < threads; ++i) {
    running.emplace_back([&together, i] { together[static_cast<std::size_t>(i)] = work(-1 - i); });
  }
  for (auto& thread : running) thread.join();
  EXPECT_EQ(together, alone);
  EXPECT_NE(alone[0], alone[1]);
}

}  // namespace
}  // namespace qorv
