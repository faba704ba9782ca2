// FMOMENT beside two floors: a plain single-precision two-pass loop doing FMOMENT's operations in
// FMOMENT's order (its rounding rules forbid reordering the sums, so their latency chains bound
// both), and the same loop in double precision.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <qorv/library.h>

namespace {

using qorv::Integer;
using qorv::Real;

struct Moments {
  Real mean, avgdev, stddev, variance, skewness, kurtosis;
};

// Not inlined, so that like FMOMENT it is one call per array and cannot be hoisted out of the
// benchmark loop or specialised for the benchmark's constant size.
template <class T>
[[gnu::noinline]] Moments two_pass(const Real* x, Integer n) {
  T s = 0;
  for (Integer j = 0; j < n; ++j) s = s + x[j];
  const T mean = s / static_cast<T>(n);
  T avgdev = 0, variance = 0, skewness = 0, kurtosis = 0;
  for (Integer j = 0; j < n; ++j) {
    const T d = x[j] - mean;
    avgdev = std::fabs(d) + avgdev;
    T p = d * d;
    variance = variance + p;
    p = p * d;
    skewness = skewness + p;
    p = p * d;
    kurtosis = kurtosis + p;
  }
  avgdev = avgdev / static_cast<T>(n);
  variance = variance / static_cast<T>(n - 1);
  const T stddev = std::sqrt(variance);
  const double sd = stddev, var = variance;
  return {static_cast<Real>(mean),
          static_cast<Real>(avgdev),
          static_cast<Real>(stddev),
          static_cast<Real>(variance),
          static_cast<Real>(skewness / (sd * sd * sd * n)),
          static_cast<Real>(kurtosis / (var * var * n) - 3.0)};
}

std::vector<Real> data_of_size(Integer n) {
  std::mt19937 engine;
  std::uniform_real_distribution<Real> uniform;
  std::vector<Real> data(static_cast<std::size_t>(n));
  for (Real& x : data) x = uniform(engine);
  return data;
}

// The data pointer passes through DoNotOptimize on every iteration, so the compiler must assume
// the data changed and cannot reuse an earlier iteration's result.
template <class Compute>
void time_moments(benchmark::State& state, Compute compute) {
  const auto n = static_cast<Integer>(state.range(0));
  const std::vector<Real> data = data_of_size(n);
  for (auto _ : state) {
    const Real* first = data.data();
    benchmark::DoNotOptimize(first);
    Moments m = compute(first, n);
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void fmoment(benchmark::State& state) {
  time_moments(state, [](const Real* first, Integer n) {
    Moments m;
    qorv::FMOMENT({first, 1, n}, m.mean, m.avgdev, m.stddev, m.variance, m.skewness, m.kurtosis);
    return m;
  });
}

template <class T>
void floor_loop(benchmark::State& state) {
  time_moments(state, two_pass<T>);
}

BENCHMARK(fmoment)->Name("moments/FMOMENT")->Arg(5)->Arg(1000)->Arg(1000000);
BENCHMARK(floor_loop<float>)->Name("moments/float_two_pass")->Arg(5)->Arg(1000)->Arg(1000000);
BENCHMARK(floor_loop<double>)->Name("moments/double_two_pass")->Arg(5)->Arg(1000)->Arg(1000000);

}  // namespace
