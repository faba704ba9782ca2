// Time per draw of the library's generators beside the standard engines a user would pick instead,
// and beside two modern generators, pcg32 and xoshiro128+, each with its usual float conversion.
// Bulk rows time filling 10^6 floats: generate against a loop of single draws and a pcg32 loop.
//
// Every benchmark has the same loop: a fixed batch of draws per iteration, each result kept alive
// by DoNotOptimize, so that no draw can be dropped and the benchmark loop's own cost is spread
// over the batch alike for all. Items are draws: bench/compare reads the time per draw from them.
#include <benchmark/benchmark.h>

#include <pcg_random.hpp>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <qorv/engines.h>
#include <qorv/library.h>

#include "engine_list.h"
#include "static_call.h"
#include "xoshiro128plus.h"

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

// A modern generator's 32 bits as a float in [0, 1): the top 24 bits, scaled exactly.
float top_bits_as_float(std::uint32_t x) { return static_cast<float>(x >> 8) * 0x1p-24f; }

template <class Engine>
void as_float(benchmark::State& state) {
  Engine engine(42u);
  time_draws(state, [&] { return top_bits_as_float(engine()); });
}

// Bulk: one array of floats (or integers) filled per iteration. After each fill the array is read,
// as far as the compiler knows, by an empty asm that takes its address as an input and clobbers
// memory, so that every fill must be done. The address is only an input: DoNotOptimize on the
// pointer would let the asm rewrite it (its "+m,r" constraint), and GCC 12 then made a wild pointer
// of it.
constexpr std::size_t bulk_size = 1000000;

inline void clobber_array(const void* first) { asm volatile("" : : "r"(first) : "memory"); }

template <class T = float, class Fill>
void time_bulk(benchmark::State& state, Fill fill) {
  std::vector<T> values(bulk_size);
  T* const first = values.data();
  for (auto _ : state) {
    fill(first, first + bulk_size);
    clobber_array(first);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bulk_size));
}

template <class Engine>
void engine_generate(benchmark::State& state) {
  Engine engine;
  time_bulk(state, [&](float* first, float* last) { engine.generate(first, last); });
}

template <class Engine>
void engine_loop(benchmark::State& state) {
  Engine engine;
  time_bulk(state, [&](float* first, float* last) {
    for (float* out = first; out != last; ++out) *out = engine();
  });
}

// The raw integers of an engine that has them, in bulk and by single draws.
template <class Engine>
void engine_generate_integers(benchmark::State& state) {
  Engine engine;
  time_bulk<qorv::Integer>(state, [&](qorv::Integer* first, qorv::Integer* last) {
    engine.generate_integers(first, last);
  });
}

template <class Engine>
void engine_integer_loop(benchmark::State& state) {
  Engine engine;
  time_bulk<qorv::Integer>(state, [&](qorv::Integer* first, qorv::Integer* last) {
    for (qorv::Integer* out = first; out != last; ++out) *out = engine.next_integer();
  });
}

void pcg32_loop(benchmark::State& state) {
  pcg32 engine(42u);
  time_bulk(state, [&](float* first, float* last) {
    for (float* out = first; out != last; ++out) *out = top_bits_as_float(engine());
  });
}

// The clock, for bench/compare's cycles per item: a chain of dependent 64-bit multiplications,
// each 3 cycles on current x86-64 cores. Items are multiplications.
void multiply_chain(benchmark::State& state) {
  std::uint64_t x = 12345;
  for (auto _ : state) {
    for (int i = 0; i < draws_per_iteration; ++i) {
      x *= 0x9e3779b97f4a7c15u;
      asm volatile("" : "+r"(x));  // one multiplication each, kept in a register
    }
  }
  benchmark::DoNotOptimize(x);
  state.SetItemsProcessed(state.iterations() * draws_per_iteration);
}

void static_counter_call(benchmark::State& state) {
  time_draws(state, [] { return bench::bump_static_counter(); });
}

BENCHMARK(multiply_chain)->Name("clock/multiply_chain");
BENCHMARK(static_counter_call)->Name("call/static_counter");
// Each engine's draw/RANN, draw/RanN and bulk/RanN/generate, registered before the rows below.
[[maybe_unused]] const bool engines_registered = [] {
  qorv::for_each_engine([]<class Engine>() {
    using Traits = qorv::EngineTraits<Engine>;
    const std::string name(Traits::name);
    benchmark::RegisterBenchmark(("draw/" + qorv::procedure_name<Engine>()).c_str(),
                                 procedure<Traits::procedure>);
    benchmark::RegisterBenchmark(("draw/" + name).c_str(), engine_draws<Engine>);
    benchmark::RegisterBenchmark(("bulk/" + name + "/generate").c_str(), engine_generate<Engine>);
  });
  return true;
}();
BENCHMARK(engine_draws<std::minstd_rand>)->Name("draw/minstd_rand");
BENCHMARK(uniform_float<std::minstd_rand>)->Name("draw/minstd_rand/uniform_float");
BENCHMARK(engine_draws<std::ranlux24_base>)->Name("draw/ranlux24_base");
BENCHMARK(engine_draws<std::mt19937>)->Name("draw/mt19937");
BENCHMARK(uniform_float<std::mt19937>)->Name("draw/mt19937/uniform_float");
BENCHMARK(as_float<pcg32>)->Name("draw/pcg32/float");
BENCHMARK(as_float<bench::Xoshiro128Plus>)->Name("draw/xoshiro128+/float");

BENCHMARK(engine_loop<qorv::Ran1>)->Name("bulk/Ran1/loop");
BENCHMARK(engine_loop<qorv::Ran2>)->Name("bulk/Ran2/loop");
BENCHMARK(engine_loop<qorv::Ran3>)->Name("bulk/Ran3/loop");
BENCHMARK(engine_generate_integers<qorv::Ran2>)->Name("bulk/Ran2/generate_integers");
BENCHMARK(engine_integer_loop<qorv::Ran2>)->Name("bulk/Ran2/integer_loop");
BENCHMARK(engine_generate_integers<qorv::Ran3>)->Name("bulk/Ran3/generate_integers");
BENCHMARK(engine_integer_loop<qorv::Ran3>)->Name("bulk/Ran3/integer_loop");
BENCHMARK(pcg32_loop)->Name("bulk/pcg32/float_loop");

}  // namespace
