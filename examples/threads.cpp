// One Ran3 stream split over threads: the histogram of D deviates counted serially, then by 1, 2,
// 7 and 15 threads each taking its block with a jump. Every split gives the serial counts.
// Usage: threads [DRAWS [SEED]]   (default 10^9 draws of Ran3(-1))
#include <cstdio>
#include <cstdlib>

#include "thread_blocks.h"

int main(int argc, char** argv) {
  const unsigned long long draws = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000000000;
  const int seed = argc > 2 ? std::atoi(argv[2]) : -1;
  const qorv::Ran3 stream(seed);  // seeded once: every thread starts from a copy

  const auto serial = blocks::histogram(stream, 0, draws);
  std::printf("serial: %s\n", blocks::text(serial).c_str());
  bool all_equal = true;
  for (const unsigned threads : {1u, 2u, 7u, 15u}) {
    const auto counts = blocks::histogram_on_threads(stream, draws, threads);
    all_equal = all_equal && counts == serial;
    std::printf("%u threads: %s%s\n", threads, blocks::text(counts).c_str(),
                counts == serial ? "" : "  DIFFERENT");
  }
  return all_equal ? 0 : 1;
}
