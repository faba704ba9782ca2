// The parallel fill of 10^8 floats by k threads, beside the serial fill and beside k threads'
// std::fill of the same array, the memory's ceiling; and the split that sets parallel_minimum.
//
// Wall-clock time (UseRealTime): the work of k threads is what a caller waits for. The array is
// written once before any timing, so that no run pays for its first touch of the pages.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

#include <qorv/engines.h>
#include <qorv/parallel.h>

namespace {

constexpr std::size_t length = 100'000'000;

std::vector<float>& shared_array() {
  static std::vector<float> array(length, 0.5f);
  return array;
}

// k = 1, 2, 4 and 8, as far as the CPUs this process may run on go; wall-clock time.
void worker_counts(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("k")->UseRealTime();
  for (const unsigned k : {1u, 2u, 4u, 8u})
    if (k <= qorv::usable_cpus()) benchmark->Arg(k);
}

template <class Engine>
void serial_fill(benchmark::State& state) {
  std::vector<float>& out = shared_array();
  Engine engine(-7);
  for (auto _ : state) {
    engine.generate(out.begin(), out.end());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(length));
}

template <class Engine>
void parallel_fill(benchmark::State& state) {
  std::vector<float>& out = shared_array();
  const auto workers = static_cast<unsigned>(state.range(0));
  Engine engine(-7);
  for (auto _ : state) {
    qorv::generate_parallel(engine, out.begin(), out.end(), workers);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(length));
}

// The same array written by k threads, each its k-th, with std::fill: as fast as the memory goes.
void threads_fill(benchmark::State& state) {
  std::vector<float>& out = shared_array();
  const auto workers = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    std::vector<std::jthread> threads;
    for (std::size_t k = 1; k < workers; ++k)
      threads.emplace_back([&out, k, workers] {
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(length * k / workers),
                  out.begin() + static_cast<std::ptrdiff_t>(length * (k + 1) / workers), 0.25f);
      });
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length / workers), 0.25f);
    threads.clear();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(length));
}

// n values serially, and as two slices, one on a thread started for it, as generate_parallel
// splits them (the engine left where it was, so that each iteration makes the same values): where
// the split stops paying is the shortest slice worth a thread.
template <class Engine>
void short_serial(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<float> out(n);
  Engine engine(-7);
  for (auto _ : state) {
    engine.generate(out.begin(), out.end());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class Engine>
void short_split(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<float> out(n);
  const auto half = static_cast<std::ptrdiff_t>(n / 2);
  Engine engine(-7);
  for (auto _ : state) {
    std::jthread second([&] {
      Engine mine = engine;
      mine.discard(static_cast<unsigned long long>(half));
      mine.generate(out.begin() + half, out.end());
    });
    Engine first = engine;
    first.generate(out.begin(), out.begin() + half);
    second.join();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void short_lengths(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("n")->UseRealTime();
  for (long long n = 1 << 16; n <= 1 << 23; n *= 2) benchmark->Arg(n);
}

}  // namespace

BENCHMARK(serial_fill<qorv::Ran1>)->Name("parallel/Ran1/serial")->UseRealTime();
BENCHMARK(serial_fill<qorv::Ran3>)->Name("parallel/Ran3/serial")->UseRealTime();
BENCHMARK(parallel_fill<qorv::Ran1>)->Name("parallel/Ran1")->Apply(worker_counts);
BENCHMARK(parallel_fill<qorv::Ran3>)->Name("parallel/Ran3")->Apply(worker_counts);
BENCHMARK(threads_fill)->Name("parallel/std_fill")->Apply(worker_counts);
BENCHMARK(short_serial<qorv::Ran1>)->Name("split/Ran1/serial")->Apply(short_lengths);
BENCHMARK(short_split<qorv::Ran1>)->Name("split/Ran1/two")->Apply(short_lengths);
BENCHMARK(short_serial<qorv::Ran3>)->Name("split/Ran3/serial")->Apply(short_lengths);
BENCHMARK(short_split<qorv::Ran3>)->Name("split/Ran3/two")->Apply(short_lengths);
