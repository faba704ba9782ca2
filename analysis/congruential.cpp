// The congruential generators of RAN1 and RAN2: full period by the Hull-Dobell conditions (c
// coprime with m, a - 1 divisible by every prime of m, and by 4 where m is), confirmed by running
// each from 0 back to 0; and the cycles RAN1's three make together, which bound its streams.
// Exit status 0 when every generator has full period.
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include <qorv/detail/congruential.h>
#include <qorv/detail/ran1.h>
#include <qorv/detail/ran2.h>

#include "number_theory.h"

namespace {

std::string factors_text(std::uint64_t n) {
  std::string text = std::to_string(n) + " =";
  const char* separator = " ";
  for (const auto& [prime, exponent] : streams::factorise(n)) {
    text += separator + std::to_string(prime);
    if (exponent > 1) text += '^' + std::to_string(exponent);
    separator = " * ";
  }
  return text;
}

bool hull_dobell(const qorv::detail::Congruential& g) {
  const std::int64_t m = g.modulus, a1 = g.multiplier - 1;
  bool holds = std::gcd(std::int64_t{g.increment}, m) == 1 && (m % 4 != 0 || a1 % 4 == 0);
  for (const auto& [prime, exponent] : streams::factorise(static_cast<std::uint64_t>(m)))
    holds = holds && a1 % static_cast<std::int64_t>(prime) == 0;
  return holds;
}

// Steps from 0 back to 0, and how many different values were on the way.
struct Run {
  std::int64_t steps, distinct;
};

Run run_from_zero(const qorv::detail::Congruential& g) {
  std::vector<bool> seen(static_cast<std::size_t>(g.modulus));
  Run run{0, 0};
  qorv::Integer x = 0;
  do {
    run.distinct += !seen[static_cast<std::size_t>(x)];
    seen[static_cast<std::size_t>(x)] = true;
    x = g.step(x);
    ++run.steps;
  } while (x != 0);
  return run;
}

}  // namespace

int main() {
  struct Named {
    const char* name;
    const qorv::detail::Congruential& generator;
  };
  namespace ran1 = qorv::detail::ran1;
  const Named generators[] = {{"RAN1 first", ran1::generator1},
                              {"RAN1 second", ran1::generator2},
                              {"RAN1 third (picks the slot)", ran1::generator3},
                              {"RAN2", qorv::detail::ran2::generator}};
  bool all = true;
  for (const auto& [name, g] : generators) {
    const bool full = hull_dobell(g);
    const Run run = run_from_zero(g);
    all = all && full && run.steps == g.modulus && run.distinct == g.modulus;
    std::printf("%s: m = %s; a - 1 = %s; c = %d, gcd(c, m) = %d\n", name,
                factors_text(static_cast<std::uint64_t>(g.modulus)).c_str(),
                factors_text(static_cast<std::uint64_t>(g.multiplier - 1)).c_str(), g.increment,
                std::gcd(g.increment, g.modulus));
    std::printf("  Hull-Dobell: %s; from 0 back to 0 in %lld steps through %lld values\n",
                full ? "full period" : "NOT full period", static_cast<long long>(run.steps),
                static_cast<long long>(run.distinct));
  }

  // RAN1's three run independently, each on its one cycle: the triple repeats after their lcm,
  // and the triples fall into m1 m2 m3 / lcm cycles; the pair (g1, g2) alone into m1 m2 / lcm.
  const std::int64_t m1 = ran1::generator1.modulus, m2 = ran1::generator2.modulus,
                     m3 = ran1::generator3.modulus;
  const std::int64_t l12 = std::lcm(m1, m2), l = std::lcm(l12, m3);
  std::printf("RAN1 triples (g1, g2, g3): period lcm = %s; %lld cycles\n",
              factors_text(static_cast<std::uint64_t>(l)).c_str(),
              static_cast<long long>(m1 * m2 * m3 / l));
  std::printf("RAN1 pairs (g1, g2): period lcm = %lld; %lld cycles\n", static_cast<long long>(l12),
              static_cast<long long>(m1 * m2 / l12));
  std::printf("%s\n", all ? "every generator has full period" : "A GENERATOR HAS NOT");
  return all ? 0 : 1;
}
