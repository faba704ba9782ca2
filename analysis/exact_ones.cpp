// How often RAN1 and RAN3 hand out exactly 1.0. A deviate is a rounding of a value that grows with
// the generator's integers, so the ones that round to 1.0 are a top run of them, counted here from
// the top down: for RAN3 its integers u, for RAN1 the pairs (g1, g2) its table values are made
// from. Exits 0 when each run ends, below it, in values under 1.0, as it must if the rounding
// grows.
#include <cstdio>

#include <qorv/detail/ran1.h>
#include <qorv/detail/ran3.h>

int main() {
  using namespace qorv;
  bool ok = true;

  namespace ran3 = detail::ran3;
  Integer u = ran3::modulus - 1;
  while (ran3::deviate(u) == 1.0f) --u;
  const Integer ran3_ones = ran3::modulus - 1 - u;
  ok = ok && ran3::deviate(u - 1) < 1.0f;
  std::printf("RAN3: %d of its %d integers give 1.0 (from %d up): once in %.3g draws on average\n",
              ran3_ones, ran3::modulus, u + 1, static_cast<double>(ran3::modulus) / ran3_ones);

  namespace ran1 = detail::ran1;
  const Integer m1 = ran1::generator1.modulus, m2 = ran1::generator2.modulus;
  long long ran1_ones = 0;
  for (Integer g1 = m1 - 1;; --g1) {
    Integer g2 = m2 - 1;
    while (g2 >= 0 && ran1::fraction(g1, g2) == 1.0f) --g2;
    ran1_ones += m2 - 1 - g2;
    if (g2 >= 0) {  // the run ends within this g1: everything below must be under 1.0
      ok = ok && (g2 == 0 || ran1::fraction(g1, g2 - 1) < 1.0f) &&
           ran1::fraction(g1 - 1, m2 - 1) < 1.0f;
      break;
    }
  }
  std::printf("RAN1: %lld of its %d x %d pairs (g1, g2) give 1.0: about once in %.3g draws\n",
              ran1_ones, m1, m2, static_cast<double>(m1) * m2 / static_cast<double>(ran1_ones));
  return ok && ran3_ones > 0 && ran1_ones > 0 ? 0 : 1;
}
