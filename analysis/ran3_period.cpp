// RAN3's period, in docs/streams.md's steps: modulo 2 the characteristic polynomial
// z^55 + z^31 + 1 is primitive, so z has order 2^55 - 1; modulo 2^9 z has order 2^8 (2^55 - 1),
// and so has every seeded state, whose period modulo 10^9 is then a multiple of it.
//
// The order of z modulo 2 is computed twice: in the ring GF(2)[z]/(P) (gf2_ring.h), and by the
// library's jump applied to the sequence e whose window is 0 ... 0 1. With S one draw, window j of
// c(S) e is c_(54 - j) plus terms in higher coefficients, so c -> c(S) e is one to one modulo any
// m: e returns after n draws, modulo 2 or 2^9, exactly when z^n = 1 there. The jump reaches counts
// no run of draws could. Milliseconds; exit status 0 when every check holds.
#include <cstdint>
#include <cstdio>

#include <qorv/detail/ran3.h>
#include <qorv/engines.h>

#include "gf2_ring.h"
#include "number_theory.h"
#include "ran3_window.h"
#include "seeds.h"

namespace {

using streams::Window;

// Whether the state's window, modulo divisor, is back after draws.
bool returns(const Window& window, unsigned long long draws, qorv::Integer divisor) {
  return streams::modulo(streams::jumped(window, draws), divisor) ==
         streams::modulo(window, divisor);
}

}  // namespace

int main() {
  bool all = true;
  const auto check = [&all](bool holds) {
    all = all && holds;
    return holds;
  };

  const std::uint64_t n = (std::uint64_t{1} << streams::gf2::degree) - 1;
  const auto primes = streams::factorise(n);
  std::printf("2^55 - 1 = %llu =", static_cast<unsigned long long>(n));
  for (std::size_t i = 0; i < primes.size(); ++i) {
    std::printf("%s%llu", i == 0 ? " " : " * ", static_cast<unsigned long long>(primes[i].prime));
    check(primes[i].exponent == 1);
  }
  std::printf(" (trial division)\n");

  // Step 1, in the ring.
  using streams::gf2::power, streams::gf2::z, streams::gf2::one;
  std::printf("modulo 2, in GF(2)[z]/(z^55 + z^31 + 1): z^(2^55 - 1) = 1: %s\n",
              check(power(z, n) == one) ? "yes" : "NO");
  for (const auto& [q, exponent] : primes)
    std::printf("  z^((2^55 - 1) / %llu) = 1: %s\n", static_cast<unsigned long long>(q),
                check(power(z, n / q) != one) ? "no" : "YES");

  // Step 1 again and step 2's order, by the jump on the sequence 0 ... 0 1.
  Window impulse{};
  impulse.back() = 1;
  const Window& unit = impulse;
  bool jump_agrees = returns(unit, n, 2);
  for (const auto& [q, exponent] : primes) jump_agrees = jump_agrees && !returns(unit, n / q, 2);
  std::printf("by the jump: the same order 2^55 - 1 modulo 2: %s\n",
              check(jump_agrees) ? "yes" : "NO");
  const bool full = returns(unit, n << 8, 512), half = returns(unit, n << 7, 512);
  std::printf("modulo 2^9: z^(2^8 (2^55 - 1)) = 1: %s; z^(2^7 (2^55 - 1)) = 1: %s\n",
              check(full) ? "yes" : "NO", check(!half) ? "no" : "YES");

  // Step 2 for every seed: its state modulo 2^9 depends only on u = 1618033 - |seed| modulo 2^9,
  // so the seeds with remainders r = 0 .. 511 stand for all of them.
  int with_odd_value = 0, exact = 0;
  for (qorv::Integer r = 0; r < 512; ++r) {
    const Window state = streams::window(qorv::Ran3(streams::ran3_seed_of(r)));
    bool odd = false;
    for (const auto x : state) odd = odd || x % 2 != 0;
    with_odd_value += odd;
    exact += odd && returns(state, n << 8, 512) && !returns(state, n << 7, 512);
  }
  check(exact == 512);
  std::printf(
      "seeded states, one for each u mod 2^9: %d of 512 have an odd value, %d of 512 have period "
      "exactly 2^8 (2^55 - 1) = %llu modulo 2^9\n",
      with_odd_value, exact, static_cast<unsigned long long>(n << 8));
  std::printf("%s\n", all ? "every check holds" : "A CHECK FAILED");
  return all ? 0 : 1;
}
