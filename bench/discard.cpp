// Time of one discard of Ran1 and of Ran3, an item each: the jump at the largest count, and the
// jump beside what it replaces around the count where the engine switches from one to the other
// (Ran1's single draws, Ran3's table passes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <qorv/detail/ran1_jump.h>
#include <qorv/detail/ran3_jump.h>
#include <qorv/engines.h>

#include "engine_fields.h"
#include "engine_list.h"

namespace {

template <class Engine>
void discard_all(benchmark::State& state) {
  Engine engine(-1);
  for (auto _ : state) {
    engine.discard(~0ull);
    benchmark::DoNotOptimize(engine);
  }
  state.SetItemsProcessed(state.iterations());
}

// The jump alone, on a table of a seeded engine's values.
void jump(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  qorv::detail::ran3::Table table{};
  for (std::size_t slot = 1; slot < table.size(); ++slot)
    table[slot] = static_cast<qorv::Integer>(slot * 18181818 % 1000000000);
  qorv::Integer drawn_last = 55;
  for (auto _ : state) {
    qorv::detail::ran3::jump(table, drawn_last, n);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations());
}

// What discard does below the jump's threshold: single draws to a table boundary and whole passes
// over the table, in pieces each short of the threshold.
void passes(benchmark::State& state) {
  const auto n = static_cast<std::uint64_t>(state.range(0));
  constexpr std::uint64_t piece = qorv::detail::ran3::jump_threshold - 1;
  qorv::Ran3 engine(-1);
  for (auto _ : state) {
    for (std::uint64_t left = n; left != 0;) {
      const std::uint64_t now = left < piece ? left : piece;
      engine.discard(now);
      left -= now;
    }
    benchmark::DoNotOptimize(engine);
  }
  state.SetItemsProcessed(state.iterations());
}

// Ran1's jump alone, from a state well into a seeded stream.
void ran1_jump(benchmark::State& state) {
  const auto n = static_cast<unsigned long long>(state.range(0));
  qorv::Ran1 engine(-1);
  for (int i = 0; i < 300000; ++i) engine();
  auto [g1, g2, g3, table] = qorv::detail::fields_of(engine);
  for (auto _ : state) {
    qorv::detail::ran1::jump(g1, g2, g3, table, n);
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(state.iterations());
}

// What Ran1's discard does below the jump's threshold: the draws.
void ran1_draws(benchmark::State& state) {
  const auto n = static_cast<unsigned long long>(state.range(0));
  qorv::Ran1 engine(-1);
  for (auto _ : state) {
    for (unsigned long long i = 0; i < n; ++i) benchmark::DoNotOptimize(engine());
  }
  state.SetItemsProcessed(state.iterations());
}

// Counts around each engine's switch from the one to the other, in eighths of the count it
// switches at (bench/compare compares the two at that count).
template <unsigned long long threshold>
void around(benchmark::internal::Benchmark* b) {
  b->ArgName("n");
  for (const unsigned long long eighths : {2, 4, 6, 7, 8, 9, 10, 12, 16})
    b->Arg(static_cast<std::int64_t>(threshold * eighths / 8));
}
constexpr auto ran1_counts = around<qorv::detail::ran1::jump_threshold>;
constexpr auto ran3_counts = around<qorv::detail::ran3::jump_threshold>;

// Every engine that jumps, at the largest count.
[[maybe_unused]] const bool jumps_registered = [] {
  qorv::for_each_engine<qorv::EnginesWhere<qorv::Jumps>>([]<class Engine>() {
    const std::string name = "discard/" + std::string(qorv::EngineTraits<Engine>::name) + "/2^64-1";
    benchmark::RegisterBenchmark(name.c_str(), discard_all<Engine>);
  });
  return true;
}();
BENCHMARK(ran1_jump)->Name("discard/Ran1/jump")->Apply(ran1_counts);
BENCHMARK(ran1_draws)->Name("discard/Ran1/draws")->Apply(ran1_counts);
BENCHMARK(jump)->Name("discard/Ran3/jump")->Apply(ran3_counts);
BENCHMARK(passes)->Name("discard/Ran3/passes")->Apply(ran3_counts);

}  // namespace
