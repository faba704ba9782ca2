// One stream of an engine over K threads: thread k counts block k, and the counts are added up.
#pragma once

#include <thread>
#include <vector>

#include "stream_blocks.h"

namespace blocks {

template <class Engine, class Counted = NoProgress>
Histogram histogram_on_threads(const Engine& stream, unsigned long long draws, unsigned threads,
                               Counted counted = {}) {
  std::vector<Histogram> parts(threads);
  std::vector<std::thread> workers;
  for (unsigned k = 0; k < threads; ++k)
    workers.emplace_back(
        [&, k] { parts[k] = block_histogram(stream, draws, threads, k, counted); });
  for (auto& worker : workers) worker.join();
  Histogram total{};
  for (const auto& part : parts)
    for (std::size_t bin = 0; bin < total.size(); ++bin) total[bin] += part[bin];
  return total;
}

}  // namespace blocks
