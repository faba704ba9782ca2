// Time per draw of the library's generators beside the standard engines a user would pick instead.
//
// Every benchmark has the same loop: a fixed batch of draws per iteration, each result kept alive
// by DoNotOptimize, so that no draw can be dropped and the benchmark loop's own cost is spread
// over the batch alike for all. Items are draws: bench/compare reads the time per draw from them.
#include <benchmark/benchmark.h>

#include <random>

#include <qorv/engines.h>
#include <qorv/library.h>

namespace {

constexpr int draws_per_iteration = 1000;

template <class Draw>
void time_draws(benchmark::State& state, Draw draw) {
  for (auto _ : state) {
    for (int i = 0; i < draws_per_iteration; ++i) benchmark::DoNotOptimize(draw());
  }
  state.SetItemsProcessed(state.iterations() * draws_per_iteration);
}

// A procedure called as its users call it: the seed variable by reference, initialised once by a
// negative seed before the clock starts.
template <qorv::GeneratorEntry ran>
void procedure(benchmark::State& state) {
  qorv::Integer seed = -1;
  ran(seed);
  time_draws(state, [&] { return ran(seed); });
}

// An engine object called directly: the library's own, or a standard engine's raw integers.
template <class Engine>
void engine_draws(benchmark::State& state) {
  Engine engine;
  time_draws(state, [&] { return engine(); });
}

template <class Engine>
void uniform_float(benchmark::State& state) {
  Engine engine;
  std::uniform_real_distribution<float> uniform;
  time_draws(state, [&] { return uniform(engine); });
}

BENCHMARK(procedure<qorv::RAN1>)->Name("draw/RAN1");
BENCHMARK(procedure<qorv::RAN2>)->Name("draw/RAN2");
BENCHMARK(procedure<qorv::RAN3>)->Name("draw/RAN3");
BENCHMARK(engine_draws<qorv::Ran1>)->Name("draw/Ran1");
BENCHMARK(engine_draws<qorv::Ran2>)->Name("draw/Ran2");
BENCHMARK(engine_draws<qorv::Ran3>)->Name("draw/Ran3");
BENCHMARK(engine_draws<std::minstd_rand>)->Name("draw/minstd_rand");
BENCHMARK(uniform_float<std::minstd_rand>)->Name("draw/minstd_rand/uniform_float");
BENCHMARK(engine_draws<std::ranlux24_base>)->Name("draw/ranlux24_base");
BENCHMARK(engine_draws<std::mt19937>)->Name("draw/mt19937");
BENCHMARK(uniform_float<std::mt19937>)->Name("draw/mt19937/uniform_float");

}  // namespace
