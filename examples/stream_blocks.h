// One stream of an engine cut into blocks, one per worker: of D draws, block k of K is draws
// k D / K .. (k + 1) D / K - 1. Each worker moves a copy of the stream's engine to its block
// by the engine's jump (discard); the histograms count, so they add up to the
// serial one exactly, in any order.
#pragma once

#include <qorv/engines.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace blocks {

constexpr int bins = 10;
using Histogram = std::array<std::uint64_t, bins>;

// The first draw of block k of `count` blocks of `draws`; k = count gives the end.
constexpr unsigned long long start(unsigned long long draws, unsigned long long count,
                                   unsigned long long k) {
  return draws / count * k + draws % count * k / count;  // draws * k / count, without overflow
}

// Whether the blocks of a split cover draws 0 .. draws - 1 in order, without gaps or overlaps, and
// differ in length by one at most.
constexpr bool covers(unsigned long long draws, unsigned long long count) {
  if (start(draws, count, 0) != 0 || start(draws, count, count) != draws) return false;
  for (unsigned long long k = 0; k < count; ++k) {
    const unsigned long long length = start(draws, count, k + 1) - start(draws, count, k);
    if (length < draws / count || length > draws / count + 1) return false;
  }
  return true;
}
inline constexpr unsigned long long most = ~0ull;
static_assert(covers(0, 1) && covers(1, 15) && covers(1000003, 7) && covers(most, 15) &&
              covers(most, 2) && covers(most - 1, 7));

// What a histogram tells of its progress: counted(n) after each n draws, a million at a time.
struct NoProgress {
  void operator()(unsigned long long) const {}
};
inline constexpr unsigned long long progress_step = 1 << 20;

// The histogram of `length` deviates of `stream`, starting `first` draws into it. The engine is
// taken by reference and copied: Ran1 is 64-byte aligned, and g++ notes an ABI change of 2011 at
// every function that takes such a value.
template <class Engine, class Counted = NoProgress>
Histogram histogram(const Engine& from, unsigned long long first, unsigned long long length,
                    Counted counted = {}) {
  Engine stream = from;
  stream.discard(first);
  Histogram counts{};
  for (unsigned long long left = length; left != 0;) {
    const unsigned long long step = left < progress_step ? left : progress_step;
    for (unsigned long long i = 0; i < step; ++i) {
      const auto bin = static_cast<std::size_t>(stream() * bins);
      ++counts[bin < counts.size() ? bin : counts.size() - 1];  // the deviate can be exactly 1
    }
    left -= step;
    counted(step);
  }
  return counts;
}

// Block k of `count`.
template <class Engine, class Counted = NoProgress>
Histogram block_histogram(const Engine& stream, unsigned long long draws, unsigned long long count,
                          unsigned long long k, Counted counted = {}) {
  const unsigned long long first = start(draws, count, k);
  return histogram(stream, first, start(draws, count, k + 1) - first, counted);
}

inline std::string text(const Histogram& counts) {
  std::string line;
  for (const auto count : counts) {
    if (!line.empty()) line += ' ';
    line += std::to_string(count);
  }
  return line;
}

}  // namespace blocks
