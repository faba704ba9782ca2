// Separate engines on many threads at once give what each gives alone: nothing is shared between
// them. The ThreadSanitizer pass (the tsan workflow) runs this test for its data races.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include <qorv/engines.h>

#include "engine_list.h"

namespace qorv {
namespace {

template <class... Engine>
std::tuple<Engine...> seeded(EngineList<Engine...>, Integer seed) {
  return {Engine(seed)...};
}

// One thread's work: its own engine of each kind, drawn, saved and restored midway, and shuffling
// through the integer output, folded into one number.
std::uint64_t work(Integer seed) {
  std::uint64_t digest = 0;
  const auto fold = [&](Real x) { digest = digest * 1000003 + std::bit_cast<std::uint32_t>(x); };
  auto engines = seeded(AllEngines{}, seed);
  const auto draw_each = [&](auto&... engine) { (fold(engine()), ...); };
  for (int i = 0; i < 20000; ++i) std::apply(draw_each, engines);
  std::stringstream saved;
  std::apply([&](const auto&... engine) { (saved << ... << engine); }, engines);
  decltype(engines) back;
  std::apply([&](auto&... engine) { (saved >> ... >> engine); }, back);
  std::vector<int> cards(52);
  std::iota(cards.begin(), cards.end(), 0);
  for_each_engine<EnginesWhere<HasIntegers>>([&]<class Engine>() {
    std::shuffle(cards.begin(), cards.end(), IntegerOutput(std::get<Engine>(back)));
  });
  for (const int card : cards) digest = digest * 31 + static_cast<std::uint64_t>(card);
  for (int i = 0; i < 1000; ++i) std::apply(draw_each, back);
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
