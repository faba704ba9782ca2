// The parallel fill against the serial one: the same values and the same final engine for every
// number of workers, length and alignment; a failure on any thread reaching the caller with the
// engine as it was. The ThreadSanitizer pass (the tsan workflow) runs it for its data races.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

#include <qorv/engines.h>
#include <qorv/parallel.h>

namespace qorv {
namespace {

template <class Engine>
concept FillsInParallel = requires(Engine& engine, std::span<Real> out) {
  generate_parallel(engine, out, 2u);
};
static_assert(FillsInParallel<Ran1> && FillsInParallel<Ran3>);
static_assert(!FillsInParallel<Ran2>, "Ran2 cannot jump: a parallel fill would be serial");

template <class Engine>
class ParallelFill : public ::testing::Test {};

using JumpingEngines = ::testing::Types<Ran1, Ran3>;
TYPED_TEST_SUITE(ParallelFill, JumpingEngines);

struct Case {
  unsigned workers;
  std::size_t length;
  std::size_t offset;  // of the range in its buffer, in values: its alignment
  unsigned drawn;      // before the fill: off Ran3's table boundary, into Ran1's lanes
};

// Pieces of a slice are 2^20 values: the slices longer than that cross them.
constexpr std::size_t least = parallel_minimum;
const Case cases[] = {
    {1, 2 * least + 3, 0, 0},
    {2, 2 * least - 1, 1, 7},
    {2, 2 * least, 0, 7},
    {3, 3 * (1u << 20) + 13, 3, 54},
    {4, 4 * least + 3, 5, 55},
    {7, (1u << 21) + 5, 2, 1},
    {64, 5 * least + 1, 7, 96},
    {8, 5, 1, 3},
    {4, 0, 0, 3},
    {3, 3 * least + 2, 15, 1000},
};

TYPED_TEST(ParallelFill, EqualsTheSerialFillWhateverTheSplit) {
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.workers << " workers, " << c.length << " values at "
                                      << c.offset << ", " << c.drawn << " drawn");
    TypeParam start(-7);
    for (unsigned i = 0; i < c.drawn; ++i) start();
    TypeParam serial = start, parallel = start;
    std::vector<Real> expected(c.length + c.offset, -1.0f), got(expected);
    serial.generate(expected.begin() + static_cast<std::ptrdiff_t>(c.offset), expected.end());
    generate_parallel(parallel, got.begin() + static_cast<std::ptrdiff_t>(c.offset), got.end(),
                      c.workers);
    EXPECT_TRUE(got == expected);  // not EXPECT_EQ: a million values printed helps no one
    EXPECT_EQ(parallel, serial);
    EXPECT_EQ(parallel(), serial());
  }
}

TYPED_TEST(ParallelFill, SpanFillsAsTheRange) {
  TypeParam serial(-3), parallel(-3);
  std::vector<Real> expected(3 * least + 1), got(expected.size());
  serial.generate(expected.begin(), expected.end());
  generate_parallel(parallel, std::span<Real>(got), 3);
  EXPECT_TRUE(got == expected);
  EXPECT_EQ(parallel, serial);
}

TEST(ParallelIntegers, EqualTheSerialIntegersWhateverTheSplit) {
  for (const unsigned workers : {1u, 3u, 8u}) {
    SCOPED_TRACE(::testing::Message() << workers << " workers");
    Ran3 serial(-9), parallel(-9);
    serial();
    parallel();
    std::vector<Integer> expected(3 * least + 11), got(expected.size());
    for (Integer& value : expected) value = serial.next_integer();
    detail::generate_integers_parallel(parallel, got.data(), got.size(), workers, nullptr);
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(parallel, serial);
  }
}

// What the hook saw: the slices that ran, and where to throw.
struct Probe {
  std::mutex mutex;
  std::set<unsigned> slices;
  unsigned failing = ~0u;
  const detail::PieceHook piece{hook, this};
  static void hook(void* context, unsigned slice) {
    auto& probe = *static_cast<Probe*>(context);
    {
      const std::lock_guard lock(probe.mutex);
      probe.slices.insert(slice);
    }
    if (slice == probe.failing) throw std::runtime_error("injected");
  }
};

TYPED_TEST(ParallelFill, SplitsIntoNoSliceShorterThanTheMinimum) {
  const struct {
    unsigned workers;
    std::size_t length;
    unsigned slices;
  } splits[] = {{4, 4 * least, 4}, {4, 4 * least - 1, 3}, {8, 2 * least - 1, 1}, {1, 9 * least, 1}};
  for (const auto& split : splits) {
    SCOPED_TRACE(::testing::Message() << split.workers << " workers, " << split.length);
    TypeParam engine(-1);
    std::vector<Real> out(split.length);
    Probe probe;
    detail::generate_parallel(engine, out.data(), out.size(), split.workers, &probe.piece);
    EXPECT_EQ(probe.slices.size(), split.slices);
    EXPECT_EQ(*probe.slices.rbegin(), split.slices - 1);
  }
}

TYPED_TEST(ParallelFill, AFailureOnAnyThreadReachesTheCallerAndLeavesTheEngine) {
  for (const unsigned failing : {0u, 2u, 3u}) {
    SCOPED_TRACE(::testing::Message() << "slice " << failing << " fails");
    TypeParam engine(-5);
    engine();
    const TypeParam before = engine;
    std::vector<Real> out(4 * (1u << 20));
    Probe probe;
    probe.failing = failing;
    EXPECT_THROW(detail::generate_parallel(engine, out.data(), out.size(), 4, &probe.piece),
                 std::runtime_error);
    EXPECT_EQ(engine, before);
  }
}

TYPED_TEST(ParallelFill, NoWorkersIsAnErrorBeforeAnyDraw) {
  TypeParam engine(-5);
  const TypeParam before = engine;
  std::vector<Real> out(10, -1.0f);
  EXPECT_THROW(generate_parallel(engine, out.begin(), out.end(), 0), std::invalid_argument);
  EXPECT_EQ(engine, before);
  EXPECT_EQ(out, std::vector<Real>(10, -1.0f));
}

// A caller done with its slice keeps calling the hook while the others run, so that an interrupt
// it raises there is not held up until the slowest thread ends.
TEST(ParallelFillWait, TheWaitingCallerCallsTheHookAndItsFailureStopsTheOthers) {
  struct Gate {
    std::atomic<int> caller_calls{0};
    std::atomic<bool> open{false};
    static void hook(void* context, unsigned slice) {
      auto& gate = *static_cast<Gate*>(context);
      if (slice != 0) {
        while (!gate.open.load()) std::this_thread::yield();  // held until the caller gives up
        return;
      }
      // Its first call is before its only piece; the next ones come while it waits.
      if (gate.caller_calls.fetch_add(1) == 1) {
        gate.open = true;
        throw std::runtime_error("interrupted");
      }
    }
  };
  Ran3 engine(-2);
  const Ran3 before = engine;
  std::vector<Real> out(2 * least);
  Gate gate;
  const detail::PieceHook hook{Gate::hook, &gate};
  EXPECT_THROW(detail::generate_parallel(engine, out.data(), out.size(), 2, &hook),
               std::runtime_error);
  EXPECT_EQ(engine, before);
}

TEST(UsableCpus, CountsTheAffinityMaskNotTheMachine) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(usable_cpus(), static_cast<unsigned>(CPU_COUNT(&all)));
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned narrowed = usable_cpus();
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(narrowed, 1u);
}

}  // namespace
}  // namespace qorv
