// Time of one discard of Ran3, an item each: the jump at the largest count, and the jump beside the
// table passes it replaces around the count where the engine switches from one to the other.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <qorv/detail/ran3_jump.h>
#include <qorv/engines.h>

namespace {

void discard_all(benchmark::State& state) {
  qorv::Ran3 engine(-1);
  for (auto _ : state) {
    engine.discard(~0ull);
    benchmark::DoNotOptimize(engine);
  }
  state.SetItemsProcessed(state.iterations());
}

// The jump alone, on a table of a seeded engine's values.
void jump(benchmark::State& state) {
  const auto n = std::uint64_t{1} << state.range(0);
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
  const auto n = std::uint64_t{1} << state.range(0);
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

BENCHMARK(discard_all)->Name("discard/Ran3/2^64-1");
BENCHMARK(jump)->Name("discard/Ran3/jump")->ArgName("log2n")->DenseRange(14, 18);
BENCHMARK(passes)->Name("discard/Ran3/passes")->ArgName("log2n")->DenseRange(14, 18);

}  // namespace
