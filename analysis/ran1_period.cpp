// RAN1's period, measured: once every slot has been refilled, the whole state after
// L = lcm(259200, 134456, 243000) draws is the state before, and after L / p for the primes p of L
// it is not, so the period is exactly L. About 6.5 * 10^10 draws, minutes. Exit status 0 when it
// is.
#include <cstdio>
#include <numeric>

#include <qorv/detail/ran1.h>
#include <qorv/engines.h>

#include "number_theory.h"

int main() {
  namespace ran1 = qorv::detail::ran1;
  const auto period = static_cast<unsigned long long>(
      std::lcm(std::lcm(std::int64_t{ran1::generator1.modulus}, ran1::generator2.modulus),
               ran1::generator3.modulus));
  // The third generator takes every value within 243000 draws, so every slot has been picked.
  const unsigned long long start = 250000;
  qorv::Ran1 engine(-1);
  engine.discard(start);
  const qorv::Ran1 before = engine;
  std::printf("seed -1, after %llu draws; L = %llu\n", start, period);

  // L / p in increasing order (largest p first), then L, on one run.
  const auto primes = streams::factorise(period);
  bool early = false;
  unsigned long long done = 0;
  for (auto p = primes.rbegin(); p != primes.rend(); ++p) {
    const unsigned long long draws = period / p->prime;
    engine.discard(draws - done);
    done = draws;
    early = early || engine == before;
    std::printf("after L/%llu draws more: %s\n", static_cast<unsigned long long>(p->prime),
                engine == before ? "THE SAME STATE" : "a different state");
    std::fflush(stdout);
  }
  engine.discard(period - done);
  const bool back = engine == before;
  std::printf("after L draws more: %s\n", back ? "the same state" : "A DIFFERENT STATE");
  return back && !early ? 0 : 1;
}
