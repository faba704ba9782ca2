// RAN2's whole state has a period that is a multiple of 714025, its congruential part's, so it is
// enough to look at the state each time the congruential value returns: every 714025 draws. Brent's
// method on those states, for seed -1 from 10 cycles in: round k fixes the state at cycle 2^k - 1
// and compares the next 2^k. No repeat through round 15 means that no cycle of the state of at most
// 2^15 * 714025 draws has been entered by cycle 2^15 - 1. About 4.7 * 10^10 draws, minutes; exit
// status 0 when no repeat is found.
#include <cstdint>
#include <cstdio>

#include <qorv/detail/ran2.h>
#include <qorv/engines.h>

#include "progress.h"

int main() {
  const auto n = static_cast<unsigned long long>(qorv::detail::ran2::modulus);
  const int rounds = 16;
  qorv::Ran2 hare(-1);
  hare.discard(10 * n);
  const unsigned long long start = 10 * n;
  // Every round's cycles, 2^rounds - 1 in all, each as long as the next.
  progress::Progress progress("qorv-stream-ran2-period", static_cast<double>((1ull << rounds) - 1));
  for (int k = 0; k < rounds; ++k) {
    const qorv::Ran2 tortoise = hare;
    const unsigned long long at = (1ull << k) - 1;
    for (unsigned long long i = 1; i <= 1ull << k; ++i) {
      hare.discard(n);
      progress.add(1);
      if (hare == tortoise) {
        progress.clear();
        std::printf("round %d: the state at draw %llu recurs %llu cycles (%llu draws) later\n", k,
                    start + at * n, i, i * n);
        return 1;
      }
    }
    progress.clear();
    std::printf("round %d: the state at draw %llu does not recur within the next %llu draws\n", k,
                start + at * n, (1ull << k) * n);
    std::fflush(stdout);
  }
  return 0;
}
