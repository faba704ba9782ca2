// Ran2's bulk draws, generate_integers and for_each_integer: the same integers and the same engine
// afterwards as that many next_integer() calls, for lengths on either side of bulk_minimum and of
// each remainder of the four lanes, from fresh seeds, mid-stream and restored states.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <qorv/engines.h>

#include "engine_helpers.h"

namespace qorv {
namespace {

// The states each case starts from: after seeding, after a few draws and many, after a draw with
// the caller's congruential state (a large one, which wraps), and read back from a line.
std::vector<Start<Ran2>> starts() {
  Ran2 held_state(-3);
  Integer state = std::numeric_limits<Integer>::max();
  held_state.next_integer(state);
  return {
      {"seeded", Ran2(-7)},
      {"seeded with 0", Ran2(0)},
      {"seeded with the largest seed", Ran2(std::numeric_limits<Integer>::max())},
      {"one draw in", after_draws(Ran2(5), 1)},
      {"a table's draws in", after_draws(Ran2(5), 97)},
      {"far in", after_draws(Ran2(-11), 123457)},
      {"after a draw with a wrapping state", held_state},
      {"restored", from_text<Ran2>(saved_line(after_draws(Ran2(-99), 1234)))},
  };
}

constexpr std::size_t bulk = Ran2::bulk_minimum;
constexpr std::size_t lengths[] = {0,        1,        96,       97,   bulk - 1, bulk, bulk + 1,
                                   bulk + 2, bulk + 3, bulk + 4, 1000, 4099,     5000};

TEST(Ran2GenerateIntegers, GivesTheSingleDraws) {
  for (const auto& [what, engine] : starts()) {
    for (const std::size_t n : lengths) {
      SCOPED_TRACE(std::string(what) + ", " + std::to_string(n));
      auto [bulk_engine, single] = expect_integers_as_draws(engine, n);
      // and both go on alike
      EXPECT_EQ(bulk_engine.next_integer(), single.next_integer());
      EXPECT_EQ(bulk_engine(), single());
    }
  }
}

// Pieces one after another, below and above bulk_minimum in a random order: each bulk fill starts
// from the state the one before left.
TEST(Ran2GenerateIntegers, PiecesContinueOneStream) {
  std::mt19937 choose(29);
  for (const auto& [what, engine] : starts()) {
    SCOPED_TRACE(what);
    Ran2 pieces = engine, single = engine;
    for (int piece = 0; piece < 40; ++piece) {
      const std::size_t n = choose() % 3 == 0 ? choose() % bulk : bulk + choose() % 3000;
      SCOPED_TRACE("piece " + std::to_string(piece) + " of " + std::to_string(n));
      std::vector<Integer> values(n);
      pieces.generate_integers(values.data(), values.data() + n);
      for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(values[i], single.next_integer()) << i;
      ASSERT_EQ(pieces, single);
    }
  }
}

TEST(Ran2GenerateIntegers, WritesNothingForARangeGivenBackwards) {
  for (const std::size_t drawn : {std::size_t{0}, bulk}) {
    Ran2 engine = after_draws(Ran2(-7), drawn);
    const Ran2 before = engine;
    std::vector<Integer> values(2 * bulk, -1);
    engine.generate_integers(values.data() + bulk, values.data());
    EXPECT_EQ(engine, before);
    EXPECT_EQ(values, std::vector<Integer>(2 * bulk, -1));
  }
}

// What for_each_integer hands f, in order, and the f it returns.
struct Collect {
  std::vector<Integer>* values;
  std::size_t calls;
  void operator()(Integer u) noexcept {
    (*values)[calls] = u;
    ++calls;
  }
};

TEST(Ran2ForEachInteger, HandsOverTheSingleDrawsInOrderAndReturnsTheFunction) {
  for (const auto& [what, engine] : starts()) {
    for (const std::size_t n : lengths) {
      SCOPED_TRACE(std::string(what) + ", " + std::to_string(n));
      Ran2 bulk_engine = engine, single = engine;
      std::vector<Integer> values(n, -1), expected(n);
      const Collect done = bulk_engine.for_each_integer(n, Collect{&values, 0});
      EXPECT_EQ(done.calls, n);
      for (Integer& value : expected) value = single.next_integer();
      EXPECT_EQ(values, expected);
      EXPECT_EQ(bulk_engine, single);
    }
  }
}

// f is declared noexcept: one that may throw would leave the engine behind its copy of the table.
template <class F>
constexpr bool takes = requires(Ran2 engine, F f) {
  engine.for_each_integer(1, f);
};
static_assert(!takes<decltype([](Integer) {})>);
static_assert(takes<decltype([](Integer) noexcept {})>);

}  // namespace
}  // namespace qorv
